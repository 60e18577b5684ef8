// Which machine profile the real divu-view and divu-dnc take: --machine, then
// DIVU_MACHINE, then MACHINE.TOML in the folder they run in, then MACHINE.TOML
// beside the first input file; each says in its report which one, or that the
// defaults are in use; and neither reads a profile that is no plain file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/examples.h"
#include "support/process.h"
#include "support/program_run.h"
#include "support/test_names.h"

namespace divu::dnc {
namespace {

namespace fs = std::filesystem;
using divu::testing::example_printer_bytes;
using divu::testing::ProgramResult;
using divu::testing::WorkFolder;

struct Place {
  bool option;       // --machine named.toml
  bool variable;     // DIVU_MACHINE=env.toml
  bool here;         // MACHINE.TOML in the folder the program runs in
  bool beside;       // shop/MACHINE.TOML, beside the first input
  const char* used;  // as the report names it
};

class ProfileSearch : public ::testing::TestWithParam<Place> {};

TEST_P(ProfileSearch, BothProgramsTakeTheFirstAndSaySo) {
  const Place& p = GetParam();
  WorkFolder w;
  fs::create_directory(fs::path(w.path()) / "shop");
  fs::create_directory(fs::path(w.path()) / "other");
  const std::string program = example_printer_bytes("cutoff");
  w.write("shop/P.PRN", program);
  w.write("other/Q.PRN", program);
  w.write("other/MACHINE.TOML", "[serial]\nbaud = 300\n");  // beside the second input: never taken
  if (p.option) w.write("named.toml", "[serial]\nbaud = 9600\n");
  if (p.variable) w.write("env.toml", "[serial]\nbaud = 2400\n");
  if (p.here) w.write("MACHINE.TOML", "[serial]\nbaud = 1200\n");
  if (p.beside) w.write("shop/MACHINE.TOML", "[serial]\nbaud = 600\n");
  std::map<std::string, std::string> env = {{"DIVU_MACHINE", p.variable ? "env.toml" : ""}};
  std::vector<std::string> option;
  if (p.option) option = {"--machine", "named.toml"};
  const std::string line = std::string("machine profile: ") + p.used + "\n";

  std::vector<std::string> view_args = {"shop/P.PRN"};
  view_args.insert(view_args.end(), option.begin(), option.end());
  ProgramResult view = divu::testing::run_program(DIVU_VIEW_BINARY, view_args, w.path(), env);
  EXPECT_EQ(view.status, 0) << view.err;
  EXPECT_NE(view.out.find("\n  " + line), std::string::npos) << view.out;

  std::vector<std::string> check_args = {"check", "--program", "1234", "shop/P.PRN", "other/Q.PRN"};
  check_args.insert(check_args.end(), option.begin(), option.end());
  ProgramResult check = divu::testing::run_program(DIVU_DNC_BINARY, check_args, w.path(), env);
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out.substr(check.out.size() - std::min(check.out.size(), line.size())), line) << check.out;

  std::vector<std::string> tape_args = {"tape", "--program", "1234", "-o", "T.NC", "shop/P.PRN", "other/Q.PRN"};
  tape_args.insert(tape_args.end(), option.begin(), option.end());
  ProgramResult tape = divu::testing::run_program(DIVU_DNC_BINARY, tape_args, w.path(), env);
  EXPECT_EQ(tape.status, 0) << tape.err;
  EXPECT_NE(tape.err.find("\n  " + line), std::string::npos) << tape.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileSearch,
    ::testing::Values(Place{true, true, true, true, "named.toml"}, Place{false, true, true, true, "env.toml"},
                      Place{false, false, true, true, "MACHINE.TOML"}, Place{false, false, false, true, "shop/MACHINE.TOML"},
                      Place{true, false, false, true, "named.toml"},
                      Place{false, false, false, false, "none found, the defaults are in use"}),
    ::divu::testing::names_from([](const Place& c) { return std::string(c.used); }));

// A profile is a small regular file: a device named by mistake is not read
// without end, a FIFO left as MACHINE.TOML is not waited on.
TEST(ProfileFile, NeitherProgramReadsADeviceOrWaitsOnAFifo) {
  WorkFolder w;
  w.write("P.PRN", example_printer_bytes("cutoff"));
  ASSERT_EQ(::mkfifo((fs::path(w.path()) / "MACHINE.TOML").c_str(), 0600), 0);
  const std::map<std::string, std::string> env = {{"DIVU_MACHINE", ""}};
  struct Run {
    const char* binary;
    std::vector<std::string> args;
    const char* error;
  };
  for (const Run& r : {Run{DIVU_VIEW_BINARY, {"P.PRN", "--machine", "/dev/zero"}, "divu-view: /dev/zero: Bad file mode\n"},
                       Run{DIVU_VIEW_BINARY, {"P.PRN"}, "divu-view: MACHINE.TOML: Bad file mode\n"},
                       Run{DIVU_DNC_BINARY, {"check", "--machine", "/dev/zero", "P.PRN"}, "divu-dnc: /dev/zero: Bad file mode\n"},
                       Run{DIVU_DNC_BINARY, {"tape", "--program", "1234", "P.PRN"}, "divu-dnc: MACHINE.TOML: Bad file mode\n"}}) {
    ProgramResult result = divu::testing::run_program(r.binary, r.args, w.path(), env, 10);
    EXPECT_EQ(result.status, 1) << r.args.back();
    EXPECT_EQ(result.err, r.error);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace divu::dnc
