// Every worked example, in memory and through the real program: the answers
// of tests/examples/<name>.answers write exactly the bytes of <name>.prn, the
// file the preview and the tape tests read. A change to what divu prints
// fails here before those files drift from it.
#include <gtest/gtest.h>

#include <string>

#include "app/main_menu.h"
#include "support/examples.h"
#include "support/process.h"
#include "support/scripted_session.h"
#include "support/text.h"

namespace divu::testing {
namespace {

class WorkedExampleRun : public ::testing::TestWithParam<WorkedExample> {};

std::string example_name(const ::testing::TestParamInfo<WorkedExample>& info) { return info.param.name; }

TEST_P(WorkedExampleRun, InMemoryWritesTheExampleBytes) {
  const WorkedExample& e = GetParam();
  ScriptedSession t(example_answers(e.name));
  if (e.print_to_file) t.files.content["P2FILE.DAT"] = "1\r\n";
  EXPECT_EQ(run_program(t.s), 0);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(t.port.bytes, example_printer_bytes(e.name));
}

TEST_P(WorkedExampleRun, TheProgramWritesTheExampleBytes) {
  const WorkedExample& e = GetParam();
  WorkFolder w;
  w.write("JOB#.DAT", " 1234 \r\n");
  w.write("P2FILE.DAT", e.print_to_file ? "1\r\n" : "2\r\n");
  const ProcessResult r = w.run(typed(example_answers(e.name)));
  EXPECT_EQ(r.status, 0) << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
  EXPECT_EQ(r.printer, example_printer_bytes(e.name));
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleRun, ::testing::ValuesIn(worked_examples()), example_name);

}  // namespace
}  // namespace divu::testing
