// The answer journal: one file per session, lines as typed, nothing overwritten.
#include "platform/answer_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/error.h"

namespace divu {
namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TempFolder {
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "divu-journal-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

TEST(AnswerJournal, NamedByDateAndTime) {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(AnswerJournal::file_name(t, 1), "20240501-070509.txt");
  EXPECT_EQ(AnswerJournal::file_name(t, 2), "20240501-070509-2.txt");
}

TEST(AnswerJournal, SessionsInTheSameSecondGetTheirOwnFiles) {
  TempFolder folder;
  AnswerJournal first(folder.path);
  AnswerJournal second(folder.path + "/");
  first.record("10");
  second.record("7");
  first.record("");
  first.record("  1.5X \xe9");
  second.record("12");
  ASSERT_NE(first.path(), second.path());
  EXPECT_EQ(read_file(first.path()), "10\n\n  1.5X \xe9\n");
  EXPECT_EQ(read_file(second.path()), "7\n12\n");
}

TEST(AnswerJournal, MissingFolderIsReported) {
  TempFolder folder;
  AnswerJournal journal(folder.path + "/missing");
  try {
    journal.record("1");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.name(), errors::kPathNotFound);
  }
}

}  // namespace
}  // namespace divu
