#include "view/command_line.h"

#include <cstdlib>

namespace divu::view {

const char* const kUsage =
    "usage: divu-view [FILE] [-o OUT.svg] [--machine FILE] [--skip] [--flank] [--last] [--terminal] [--ascii]\n"
    "                 [--strict] [--stock DIA,LENGTH[,FACE]] [--blade STATION=WIDTH]...\n"
    "  FILE        a hardcopy or printer file written by divu; none or \"-\" reads standard input\n"
    "  -o OUT.svg  write the drawing as SVG (open it in a browser; hover a line for its block);\n"
    "              -o - writes it on standard output and the report on standard error\n"
    "  --machine FILE  the machine profile (else DIVU_MACHINE, MACHINE.TOML here or beside FILE)\n"
    "  --skip      block-skip switch on: blocks with \"/\" are left out\n"
    "  --flank     draw the G76 passes shifted along the flank (an option of the model)\n"
    "  --last      preview only the last program in the file\n"
    "  --terminal  draw on standard output even when it is not a terminal\n"
    "  --ascii     draw with plain ASCII instead of braille\n"
    "  --strict    exit with status 3 when any program has a warning\n"
    "  --stock DIA,LENGTH[,FACE]\n"
    "              simulate a bar of DIA reaching LENGTH from its face at Z=FACE (default 0) back\n"
    "              to the chuck jaws, inches: what each move cuts, rapids through material or into\n"
    "              the jaws, and the finished profile\n"
    "  --blade STATION=WIDTH\n"
    "              the turret station holds a cutoff or grooving blade WIDTH wide, programmed at\n"
    "              its corner toward the chuck (the grooving cycle's comment gives it by itself)\n";

namespace {

// STATION=WIDTH: a turret station (1-99) and a blade width in inches.
bool parse_blade(const std::string& text, std::map<int, double>& blades, std::string& error) {
  std::size_t eq = text.find('=');
  error = "--blade takes STATION=WIDTH, such as 1=.094: \"" + text + "\"";
  if (eq == std::string::npos || eq == 0 || eq > 2 || text.find_first_not_of("0123456789") < eq) return false;
  int station = std::stoi(text.substr(0, eq));
  std::string width = text.substr(eq + 1);
  char* end = nullptr;
  double w = std::strtod(width.c_str(), &end);
  if (width.empty() || end != width.c_str() + width.size() || !(w > 0 && w <= 10) || station < 1) return false;
  blades[station] = w;
  error.clear();
  return true;
}

}  // namespace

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
    } else if (a == "--stock") {
      if (i + 1 >= args.size()) {
        error = "--stock needs DIA,LENGTH[,FACE]";
        return std::nullopt;
      }
      if (command.stock) {
        error = "--stock given twice";
        return std::nullopt;
      }
      command.stock = parse_stock(args[++i], error);
      if (!command.stock) return std::nullopt;
    } else if (a == "--blade") {
      if (i + 1 >= args.size() || !parse_blade(args[++i], command.blades, error)) {
        if (error.empty()) error = "--blade needs STATION=WIDTH";
        return std::nullopt;
      }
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
