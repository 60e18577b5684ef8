#include "view/command_line.h"

#include <CLI/CLI.hpp>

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
  CLI::App app("divu-view", "divu-view");
  // The usage above is the help; CLI11 only reads the words.
  app.set_help_flag();
  auto named = [](const char* what) {
    return CLI::Validator([what](std::string& text) -> std::string { return text.empty() ? std::string("needs ") + what : ""; }, "");
  };
  app.add_option("FILE", command.input)->type_name("FILE");
  app.add_option("-o", command.svg_out)->type_name("OUT.svg")->check(named("a file name"));
  app.add_option("--machine", command.machine_file)->type_name("FILE")->check(named("a file name"));
  app.add_flag("--skip", command.block_skip_on);
  app.add_flag("--flank", command.flank_infeed);
  app.add_flag("--last", command.last_only);
  app.add_flag("--terminal", command.terminal);
  app.add_flag("--ascii", command.ascii);
  app.add_flag("--strict", command.strict);
  app.add_flag("-h,--help", command.help);
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  if (command.input == "-") command.input.clear();
  return command;
}

}  // namespace divu::view
