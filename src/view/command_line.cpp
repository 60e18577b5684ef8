#include "view/command_line.h"

namespace divu::view {

const char* const kUsage =
    "usage: divu-view [FILE] [-o OUT.svg] [--machine FILE] [--skip] [--flank] [--last] [--terminal] [--ascii]\n"
    "                 [--strict]\n"
    "  FILE        a hardcopy or printer file written by divu; none or \"-\" reads standard input\n"
    "  -o OUT.svg  write the drawing as SVG (open it in a browser; hover a line for its block);\n"
    "              -o - writes it on standard output and the report on standard error\n"
    "  --machine FILE  the machine profile (else DIVU_MACHINE, MACHINE.TOML here or beside FILE)\n"
    "  --skip      block-skip switch on: blocks with \"/\" are left out\n"
    "  --flank     draw the G76 passes shifted along the flank (an option of the model)\n"
    "  --last      preview only the last program in the file\n"
    "  --terminal  draw on standard output even when it is not a terminal\n"
    "  --ascii     draw with plain ASCII instead of braille\n"
    "  --strict    exit with status 3 when any program has a warning\n";

std::optional<ViewCommand> parse_command_line(const std::vector<std::string>& args, std::string& error) {
  ViewCommand command;
  bool have_input = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "-o needs a file name";
        return std::nullopt;
      }
      if (!command.svg_out.empty()) {
        error = "-o given twice";
        return std::nullopt;
      }
      command.svg_out = args[++i];
    } else if (a == "--machine") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--machine needs a file name";
        return std::nullopt;
      }
      if (!command.machine_file.empty()) {
        error = "--machine given twice";
        return std::nullopt;
      }
      command.machine_file = args[++i];
    } else if (a == "--skip") {
      command.block_skip_on = true;
    } else if (a == "--flank") {
      command.flank_infeed = true;
    } else if (a == "--last") {
      command.last_only = true;
    } else if (a == "--terminal") {
      command.terminal = true;
    } else if (a == "--ascii") {
      command.ascii = true;
    } else if (a == "--strict") {
      command.strict = true;
    } else if (a == "-h" || a == "--help") {
      command.help = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      if (have_input) {
        error = "only one FILE can be previewed at a time";
        return std::nullopt;
      }
      have_input = true;
      command.input = a == "-" ? "" : a;
    }
  }
  return command;
}

}  // namespace divu::view
