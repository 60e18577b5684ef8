#include "support/examples.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/text.h"

namespace divu::testing {

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

std::string example_path(const std::string& file) { return std::string(DIVU_EXAMPLES) + "/" + file; }

std::vector<std::string> example_answers(const std::string& name) {
  return split_lines(read_all(example_path(name + ".answers")));
}

std::string example_printer_bytes(const std::string& name) { return read_all(example_path(name + ".prn")); }

}  // namespace divu::testing
