// A journalled session through the real program, replayed with `divu < file`.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/process.h"

namespace divu {
namespace {

using testing::WorkFolder;
namespace fs = std::filesystem;

std::vector<std::string> journals_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().string());
  return names;
}

TEST(JournalProcess, ASessionReplaysToTheSamePrinterBytes) {
  // CR LF line ends, a refused answer, a new job number, the tables, a thread
  // cycle in the threading menu and a main-menu cycle with its opening.
  const std::string session =
      "abc\r\n1\r\n3\r\n1\r\n1\r\n100\r\n\r\n3\r\n5\r\n"  // refused, then a table and back
      "2\r\n3\r\n\r\n5\r\n\r\n20\r\n.25\r\n1\r\n\r\n500\r\n\r\nY\r\n10\r\n"  // tapping
      "6\r\n1234\r\nY\r\n1.5\r\n\r\n\r\nY\r\n"  // feed stock under job 1234
      "12\r\nn\r\n12\r\nY\r\n";
  WorkFolder w;
  w.write("P2FILE.DAT", "2\r\n");
  fs::create_directory(w.path() + "/journal");
  auto first = w.run(session, {{"DIVU_JOURNAL", w.path() + "/journal"}});
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(first.printer.find("JOB# ==>  1234 "), std::string::npos);
  const auto journals = journals_in(w.path() + "/journal");
  ASSERT_EQ(journals.size(), 1u);
  std::string as_lines = session;
  for (std::size_t at; (at = as_lines.find('\r')) != std::string::npos;) as_lines.erase(at, 1);
  const std::string journal = w.file("journal/" + fs::path(journals[0]).filename().string());
  EXPECT_EQ(journal, as_lines);

  WorkFolder replay;  // the same starting data files
  replay.write("P2FILE.DAT", "2\r\n");
  auto again = replay.run(journal);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.printer, first.printer);
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(replay.file("JOB#.DAT"), " 1234 \r\n");
}

TEST(JournalProcess, AJournalThatCannotBeWrittenIsReported) {
  WorkFolder w;
  auto r = w.run("12\nY\n", {{"DIVU_JOURNAL", w.path() + "/missing"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("CHOOSE FROM ABOVE AND PRESS ENTER ? \nPath not found\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace divu
