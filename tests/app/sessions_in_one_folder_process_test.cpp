// Two or more sessions of the real program in one working folder, as at two
// terminals beside one machine, with kills at random moments: JOB#.DAT is
// never seen empty or half written, the number confirmed last is the one
// kept, no session waits on another while asking, and what a killed session
// left hidden is cleared at the next start. Planted links are never followed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/process.h"

namespace divu {
namespace {

using testing::LiveSession;
using testing::WorkFolder;
using testing::names_in;

// The centre drill with a new job number confirmed, one hardcopy, then the exit.
std::string centre_drill_as_job(int job) {
  return "7\n" + std::to_string(job) + "\nY\n\n.25\n1000\n\n.003\nY\n12\nY\n";
}
const std::string kStartAndExit = "12\nY\n";

std::set<std::string> hidden_in(const std::string& folder) {
  std::set<std::string> hidden;
  for (const auto& name : names_in(folder)) {
    if (name.front() == '.') hidden.insert(name);
  }
  return hidden;
}

// Whether another session could take the folder's lock right now.
bool folder_lock_free(const WorkFolder& w) {
  const int fd = ::open(w.path().c_str(), O_RDONLY | O_DIRECTORY);
  const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);
  return free;
}

TEST(SessionsInOneFolder, LastConfirmedNumberWinsAndNoQuestionHoldsTheLock) {
  WorkFolder w;
  LiveSession first(w);
  first.type("7\n");
  ASSERT_TRUE(first.wait_for("ENTER NEW JOB# OR RETURN"));
  EXPECT_TRUE(folder_lock_free(w));
  // The second terminal changes the number while the first is asking.
  EXPECT_EQ(w.run(centre_drill_as_job(22)).status, 0);
  EXPECT_EQ(w.file("JOB#.DAT"), " 22 \r\n");
  first.type("11\n");
  ASSERT_TRUE(first.wait_for("ARE YOUR SURE (Y/N)"));
  EXPECT_TRUE(folder_lock_free(w));
  first.type("Y\n\n.25\n1000\n\n.003\nY\n12\nY\n");
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(w.file("JOB#.DAT"), " 11 \r\n");
  EXPECT_EQ(hidden_in(w.path()), std::set<std::string>{});
}

// The end of one session's answers ends it while another session runs: the
// other holds nothing of its input.
TEST(SessionsInOneFolder, EndOfInputEndsASessionWhileAnotherRuns) {
  WorkFolder w;
  LiveSession first(w);
  LiveSession second(w);
  ASSERT_TRUE(first.wait_for("CHOOSE FROM ABOVE AND PRESS ENTER"));
  ASSERT_TRUE(second.wait_for("CHOOSE FROM ABOVE AND PRESS ENTER"));
  EXPECT_EQ(first.wait(5000), 1);
  EXPECT_NE(first.screen().find("Input past end"), std::string::npos) << first.screen();
  EXPECT_EQ(second.wait(5000), 1);
}

// DIVU_RACE_ROUNDS sets the rounds (a few seconds' worth by default).
TEST(SessionsInOneFolder, ConcurrentSessionsAndKillsNeverLoseTheJobFile) {
  const char* rounds_setting = std::getenv("DIVU_RACE_ROUNDS");
  const int rounds = rounds_setting ? std::atoi(rounds_setting) : 40;
  const std::set<std::string> readable = {" 1 \r\n", " 11 \r\n", " 22 \r\n", " 33 \r\n"};

  // What one hardcopy of the centre drill holds, from a session alone.
  std::string program;
  {
    WorkFolder alone;
    ::mkdir((alone.path() + "/NC").c_str(), 0755);
    ASSERT_EQ(alone.run(centre_drill_as_job(11), {{"DIVU_PRINTER", alone.path() + "/NC/"}}).status, 0);
    program = alone.file("NC/JOB11-001.NC");
    ASSERT_FALSE(program.empty());
  }

  WorkFolder w;
  const std::string nc = w.path() + "/NC/";
  ::mkdir(nc.c_str(), 0755);
  std::mt19937 random(20261224);
  int kills = 0, killed_mid_session = 0, reads = 0, bad_reads = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::unique_ptr<LiveSession>> sessions;
    for (int job : {11, 22, 33}) {
      sessions.push_back(std::make_unique<LiveSession>(w, std::map<std::string, std::string>{{"DIVU_PRINTER", nc}}));
      sessions.back()->type(centre_drill_as_job(job));
    }
    // Half the rounds kill one session at a random moment of its work.
    const bool kill_one = round % 2 == 1;
    const auto victim = random() % sessions.size();
    const auto kill_after = std::chrono::microseconds(random() % 6000);
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30)) {
      if (kill_one && !killed && std::chrono::steady_clock::now() - start >= kill_after) {
        sessions[victim]->signal(SIGKILL);
        killed = true;
        ++kills;
      }
      ++reads;
      if (!readable.count(w.file("JOB#.DAT"))) ++bad_reads;
    }
    for (std::size_t n = 0; n < sessions.size(); ++n) {
      const int status = sessions[n]->wait();
      if (kill_one && n == victim && status == 128 + SIGKILL) ++killed_mid_session;
      if (!(kill_one && n == victim)) {
        EXPECT_EQ(status, 0) << "round " << round << " session " << n;
      }
    }
    ASSERT_TRUE(readable.count(w.file("JOB#.DAT"))) << "round " << round << ": " << w.file("JOB#.DAT");
  }
  EXPECT_EQ(bad_reads, 0) << "of " << reads << " reads";
  // Every program given a name is whole.
  for (const auto& name : names_in(nc)) {
    if (name.front() != '.') {
      EXPECT_EQ(w.file("NC/" + name), program) << name;
    }
  }
  // The next start clears what the killed sessions left hidden.
  const auto left_hidden = hidden_in(nc).size() + hidden_in(w.path()).size();
  if (std::getenv("DIVU_RACE_ROUNDS")) {
    std::printf("%d rounds, %d kills (%d before the session's end), %d reads, %zu hidden files left by kills\n",
                rounds, kills, killed_mid_session, reads, left_hidden);
  }
  EXPECT_EQ(w.run(kStartAndExit, {{"DIVU_PRINTER", nc}}).status, 0);
  EXPECT_EQ(hidden_in(nc), std::set<std::string>{}) << kills << " kills";
  EXPECT_EQ(hidden_in(w.path()), std::set<std::string>{}) << kills << " kills";
}

// A hardcopy caught by a fault: the session waits on the printer-not-ready
// screen with its hidden file in the folder. While it runs, another start
// leaves the file; once it is killed, the next start clears it.
TEST(SessionsInOneFolder, HiddenHardcopyOfAKilledSessionIsClearedAtTheNextStart) {
  WorkFolder w;
  w.write("P2FILE.DAT", "2\r\n");  // printer codes, the not-ready screen armed
  const std::string nc = w.path() + "/NC/";
  ::mkdir(nc.c_str(), 0755);
  const std::map<std::string, std::string> env = {{"DIVU_PRINTER", nc}};
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 40;  // room for JOB#.DAT, not for the hardcopy
  ::setrlimit(RLIMIT_FSIZE, &limited);
  auto stuck = std::make_unique<LiveSession>(w, env);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  stuck->type("5\n\n1.5\n\n\nY\n");  // the feed stock arms the screen, then prints
  ASSERT_TRUE(stuck->wait_for("PRINTER ISN'T READY")) << stuck->screen();
  ASSERT_EQ(hidden_in(nc).size(), 1u);
  EXPECT_EQ(w.run(kStartAndExit, env).status, 0);
  EXPECT_EQ(hidden_in(nc).size(), 1u);
  stuck->signal(SIGKILL);
  EXPECT_EQ(stuck->wait(), 128 + SIGKILL);
  EXPECT_EQ(hidden_in(nc).size(), 1u);
  EXPECT_EQ(w.run(kStartAndExit, env).status, 0);
  EXPECT_EQ(names_in(nc), std::set<std::string>{});
}

// Links planted where divu once put its temporary file, and at the name the
// next program would get: what they point to keeps its content.
TEST(SessionsInOneFolder, PlantedLinksAreNeverFollowed) {
  WorkFolder w;
  const std::string nc = w.path() + "/NC/";
  ::mkdir(nc.c_str(), 0755);
  w.write("PRECIOUS", "keep me\r\n");
  const std::string precious = w.path() + "/PRECIOUS";
  for (const std::string& link : {w.path() + "/JOB#.DAT.NEW", nc + "JOB55-001.NC"}) {
    ASSERT_EQ(::symlink(precious.c_str(), link.c_str()), 0) << link;
  }
  EXPECT_EQ(w.run(centre_drill_as_job(55), {{"DIVU_PRINTER", nc}}).status, 0);
  EXPECT_EQ(w.file("PRECIOUS"), "keep me\r\n");
  EXPECT_EQ(w.file("JOB#.DAT"), " 55 \r\n");
  EXPECT_FALSE(w.file("NC/JOB55-002.NC").empty());
}

}  // namespace
}  // namespace divu
