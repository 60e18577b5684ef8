#include "view/view_run.h"

#include "machine/find_machine_profile.h"
#include "machine/profile_error.h"
#include "platform/error.h"
#include "view/bar_report.h"
#include "view/bar_simulation.h"
#include "view/command_line.h"
#include "view/preview.h"
#include "view/preview_limits.h"
#include "view/report.h"
#include "view/svg_plot.h"
#include "view/terminal_view.h"
#include "view/text_format.h"

namespace divu::view {

namespace {

bool any_warning(const Preview& p) {
  for (const ProgramPreview& program : p.programs)
    if (!program.warnings.empty()) return true;
  return false;
}

}  // namespace

int run_view(const std::vector<std::string>& args, ViewIo& io) {
  std::string error;
  std::optional<ViewCommand> command = parse_command_line(args, error);
  if (!command) {
    io.err("divu-view: " + error + "\n" + kUsage);
    return 2;
  }
  if (command->help) {
    io.out(kUsage);
    return 0;
  }
  if (!command->svg_out.empty() && command->svg_out != "-" && io.same_file(command->input, command->svg_out)) {
    io.err("divu-view: " + command->svg_out + ": is the file being read; the drawing needs another name\n");
    return 1;
  }
  PreviewOptions options;
  try {
    // The profile is read through the same files as the program.
    options.machine = machine::find_machine_profile(
        {command->machine_file, io.environment(machine::kProfileVariable), command->input},
        [&io](const std::string& path) { return io.read_file(path); });
  } catch (const machine::ProfileError& e) {
    io.err(std::string("divu-view: ") + e.what() + "\n");
    return 1;
  }
  std::string name = command->input.empty() ? "standard input" : command->input;
  std::string bytes;
  try {
    bytes = command->input.empty() ? io.read_input() : io.read_file(command->input);
  } catch (const divu::Error& e) {
    io.err("divu-view: " + name + ": " + e.name() + "\n");
    return 1;
  }
  options.block_skip_on = command->block_skip_on;
  options.flank_infeed = command->flank_infeed;
  Preview result = preview(bytes, options);
  if (command->last_only && result.programs.size() > 1) result.programs.erase(result.programs.begin(), result.programs.end() - 1);
  std::optional<BarSimulation> bar;
  std::string bar_text;
  if (command->stock) {
    SimulationSettings settings;
    settings.stock = *command->stock;
    settings.machine = options.machine;
    settings.blades = command->blades;
    bar = simulate_bar(result, settings);
    // Its warnings are the programs' own: each with its line.
    for (std::size_t i = 0; i < result.programs.size(); ++i)
      for (Entry& e : bar->warnings[i]) result.programs[i].warnings.push_back(std::move(e));
    bar_text = bar_report(*bar);
  }
  const BarSimulation* drawn = bar ? &*bar : nullptr;
  // Under --strict a warning fails the run, as a read or write failure does.
  const int checked = command->strict && any_warning(result) ? 3 : 0;
  int status = checked;
  if (command->svg_out == "-") {
    // The drawing on standard output, for a pipe; the report goes aside.
    io.out(svg_drawing(result, name, drawn));
    io.err(report(result, name) + bar_text);
    return checked;
  }
  if (!command->svg_out.empty()) {
    try {
      io.write_file(command->svg_out, svg_drawing(result, name, drawn));
    } catch (const divu::Error& e) {
      io.err("divu-view: " + command->svg_out + ": " + e.name() + "\n");
      status = 1;
    }
  }
  if (io.out_is_terminal() || command->terminal) {
    // Each program drawn in turn, its warnings and unknowns below it.
    TerminalLook look;
    look.utf8 = io.utf8() && !command->ascii;
    look.colour = io.out_is_terminal();
    std::string text = report_heading(result, name);
    int number = 0;
    for (const ProgramPreview& p : result.programs) {
      ++number;
      if (static_cast<std::size_t>(number) == kMaxProgramsDrawn + 1) text += "\n" + not_drawn_programs_text(result.programs.size()) + "\n";
      text += "\n" + (static_cast<std::size_t>(number) <= kMaxProgramsDrawn ? terminal_drawing(p, number, look) : "") +
              program_report(p, number);
    }
    io.out(text + outside_report(result) + total_report(result) + bar_text);
  } else {
    io.out(report(result, name) + bar_text);
  }
  return status;
}

}  // namespace divu::view
