// The yardstick for divu's start: a plain C++ program, linked the ordinary
// (dynamic) way, that does the least any program must do for a session. It
// reads the answers on standard input to their end, writes the transcript
// divu wrote for them to standard output, and appends the printer bytes to
// $DIVU_PRINTER. Both texts come from files named on the command line.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: session_reference TRANSCRIPT PRINTER-BYTES\n";
    return 2;
  }
  const std::string answers{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const char* printer = std::getenv("DIVU_PRINTER");
  if (answers.empty() || printer == nullptr) return 1;
  std::cout << read_file(argv[1]);
  std::ofstream(printer, std::ios::binary | std::ios::app) << read_file(argv[2]);
  return std::cout ? 0 : 1;
}
