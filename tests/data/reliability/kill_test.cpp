// A writer process is killed (SIGKILL) in the middle of saving creations, unlocks and the
// progression record, again and again; after each kill the databases and the settings store
// open whole and hold every round the writer reported as written.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/settings_store.h"
#include "engine/io/sqlite_database.h"
#include "tests/support/engine_test.h"

extern char** environ;

namespace {

// Starts the writer at `round`, waits for `rounds` reports (or 20 s), kills it; returns the last
// round it reported, or -1.
int RunAndKill(const std::string& folder, int round, int rounds) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string start = std::to_string(round);
  char* args[] = {const_cast<char*>(DATA_KILL_WRITER), const_cast<char*>(folder.c_str()), const_cast<char*>(start.c_str()),
                  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, DATA_KILL_WRITER, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -2;
  }
  int last = -1, seen = 0;
  std::string buffer;
  pollfd fd{pipeFds[0], POLLIN, 0};
  while (seen < rounds && poll(&fd, 1, 20000) > 0) {
    char chunk[256];
    const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<size_t>(got));
    for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
      last = std::stoi(buffer.substr(10, end - 10));
      ++seen;
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipeFds[0]);
  return last;
}

TEST(KillTest, EveryReportedRoundSurvivesAKillAndNothingIsDamaged) {
  Testing::TempDir folder;
  std::mt19937 random(20250310);
  int next = 0;
  std::vector<int> reported;
  for (int cycle = 0; cycle < 6; ++cycle) {
    SCOPED_TRACE(cycle);
    const int last = RunAndKill(folder.Str(), next, std::uniform_int_distribution<int>(3, 25)(random));
    ASSERT_GE(last, next) << "the writer reported nothing";
    for (int round = next; round <= last; ++round) reported.push_back(round);
    {
      auto db = Engine::Sql::Database::Open(folder.Str() + "/SparvoSave.db");
      EXPECT_EQ(db.Scalar<std::string>("PRAGMA integrity_check"), "ok");
      EXPECT_EQ(db.UserVersion(), 2);
      for (int round : reported) {
        const std::string n = std::to_string(round);
        EXPECT_EQ(db.Scalar<std::string>("SELECT progress FROM Creation WHERE id = ?", "creation-" + n),
                  "0,gem-" + n + ":1,gem-" + n + ":2,gem-" + n)
            << n;
        EXPECT_EQ(db.Scalar<int>("SELECT COUNT(*) FROM unlocked_asset WHERE asset_id = ?", "gem-" + n), 1) << n;
      }
      // The round under way may be there in part; the next writer goes on after it.
      next = db.Scalar<int>("SELECT COUNT(*) FROM Creation").value_or(0);
      EXPECT_GE(next, last + 1);
    }
    Engine::LogCapture log;
    Engine::SettingsStore::UseFile(folder.Path() / "settings.json");
    const std::string record = Engine::SettingsStore::GetString("com.velmo.sparvo.user_progression");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    ASSERT_FALSE(record.empty());
    const auto json = Engine::Json::Parse(record);
    EXPECT_EQ(json["schemaVersion"], 1);
    EXPECT_GE(json["byNumbersSessionCount"].get<int>(), 1);
    Engine::SettingsStore::UseFile();
  }
}

}  // namespace
