#pragma once
// The worked examples, each kept once in tests/examples: <name>.answers (one
// answer a line, from the main menu to the exit) and <name>.prn (the printer
// bytes divu writes for them, also the preview's and the tape's input).
#include <string>
#include <vector>

namespace divu::testing {

struct WorkedExample {
  const char* name;
  // P2FILE.DAT "1": no printer codes or header lines (the taper pipe turning
  // as it follows another hardcopy); else "2". JOB#.DAT is " 1234 ".
  bool print_to_file = false;
};

inline const std::vector<WorkedExample>& worked_examples() {
  static const std::vector<WorkedExample> kExamples = {
      {"drilling"},     {"turning"},   {"feed_and_centre"}, {"feed_stock"}, {"centre_drill"},
      {"face_and_turn"}, {"groove"},   {"cutoff"},          {"od_thread"},  {"id_thread"},
      {"tapping"},      {"behind_shoulder"}, {"pipe_thread"}, {"taper_pipe", true},
  };
  return kExamples;
}

std::string example_path(const std::string& file);  // tests/examples/<file>
std::vector<std::string> example_answers(const std::string& name);
std::string example_printer_bytes(const std::string& name);

}  // namespace divu::testing
