// A printer file grows with every hardcopy for years: divu-dnc reads it
// whole, far past the bound on divu's own small data files.
#include <gtest/gtest.h>

#include <string>

#include "support/examples.h"
#include "support/process.h"
#include "support/program_run.h"

namespace divu::dnc {
namespace {

using divu::testing::WorkFolder;

TEST(LongPrinterFile, ReadWholePastTheDataFileBound) {
  const std::string hardcopy = divu::testing::example_printer_bytes("centre_drill");
  ASSERT_FALSE(hardcopy.empty());
  WorkFolder w;
  std::string printer;
  while (printer.size() <= 256 * 1024) printer += hardcopy;
  w.write("PRINTER.PRN", printer);
  w.write("ONE.PRN", hardcopy);
  const std::map<std::string, std::string> env = {{"DIVU_MACHINE", ""}};
  const auto last = divu::testing::run_program(DIVU_DNC_BINARY, {"tape", "--program", "12", "--last", "PRINTER.PRN"},
                                               w.path(), env);
  const auto one = divu::testing::run_program(DIVU_DNC_BINARY, {"tape", "--program", "12", "ONE.PRN"}, w.path(), env);
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_FALSE(last.out.empty());
  EXPECT_EQ(last.out, one.out);
}

}  // namespace
}  // namespace divu::dnc
