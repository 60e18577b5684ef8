// A journalled session through the real program, replayed with `divu < file`.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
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

// Answers ending in CR (a line ending CR CR LF) are refused as typed; the
// replay refuses them the same way and goes on to the same programs.
TEST(JournalProcess, AnswersEndingInCrReplayAsTheyWereTaken) {
  const std::string session =
      "7\r\r\n"                                   // the menu refuses "7<CR>"
      "7\r\n1234\r\r\n1234\r\nY\r\r\n"         // the job dialog its like
      "1234\r\nY\r\n"
      "\r\n.25\r\n1000\r\n\r\n.003\r\nY\r\n12\r\nY\r\n";
  WorkFolder w;
  fs::create_directory(w.path() + "/journal");
  auto first = w.run(session, {{"DIVU_JOURNAL", w.path() + "/journal"}});
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(first.out.find("Redo from start"), std::string::npos);
  ASSERT_EQ(w.file("JOB#.DAT"), " 1234 \r\n") << first.out;
  const auto journals = journals_in(w.path() + "/journal");
  ASSERT_EQ(journals.size(), 1u);
  const std::string journal = w.file("journal/" + fs::path(journals[0]).filename().string());

  WorkFolder replay;
  auto again = replay.run(journal);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(again.printer, first.printer);
  EXPECT_EQ(replay.file("JOB#.DAT"), w.file("JOB#.DAT"));
}

// Started with standard output closed, the journal holds the answers alone,
// never the screen.
TEST(JournalProcess, ClosedStandardOutputNeverReachesTheJournal) {
  WorkFolder w;
  fs::create_directory(w.path() + "/journal");
  const std::string journal_folder = w.path() + "/journal";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((w.path() + "/ANSWERS").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    (void)!::write(in, "17\n12\nY\n", 9);
    ::lseek(in, 0, SEEK_SET);
    ::dup2(in, 0);
    ::close(in);
    ::close(1);
    if (::chdir(w.path().c_str()) != 0) ::_exit(126);
    ::setenv("DIVU_JOURNAL", journal_folder.c_str(), 1);
    ::setenv("DIVU_PRINTER", (w.path() + "/PRINTER.OUT").c_str(), 1);
    ::execl(DIVU_BINARY, DIVU_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto journals = journals_in(journal_folder);
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(w.file("journal/" + fs::path(journals[0]).filename().string()), "17\n12\nY\n");
}

TEST(JournalProcess, AJournalThatCannotBeWrittenIsReported) {
  WorkFolder w;
  auto r = w.run("12\nY\n", {{"DIVU_JOURNAL", w.path() + "/missing"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("CHOOSE FROM ABOVE AND PRESS ENTER ? \nPath not found\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace divu
