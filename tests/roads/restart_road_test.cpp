// The restart road: the game killed with SIGKILL at moments spread over play and saving, then
// started again on the same data folder, finds everything it reported as saved.
//
// Lanes of games run side by side, each on its own copy of the data a player's first run left.
// A run of a lane opens the tutorial's heart by numbers and plays it a step a round, tapping the
// slots the folder lacks; after each round the script waits for the game's "Saved" line and
// takes a marker screenshot, which is the report this process sees (and at which it reads the
// save database: what it reads there was reported). Some runs start to the library only. The
// kill comes at a seeded moment: during the start-up, while the artwork opens, while gems are
// placed, inside a write of the save database (just after the game wrote into its write-ahead
// log, or made its rollback journal), inside a preview's encoding or write (its temporary file
// just made), or as the heart is finished and its gems unlocked. After each kill the data folder
// is checked as the next start finds it: the databases open and pass their integrity check,
// every creation reads, every preview on disk decodes, the settings read, and every creation,
// gem and unlock the game reported (or an earlier check found) is still there. A finished heart
// is started once more, then the lane begins again from the first run's data. A failure names
// the kill: its seed, its plan, when it came and what was going on.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "data/rows/creation.h"
#include "engine/io/sqlite_database.h"
#include "engine/sdk/call_recorder.h"
#include "gameplay/model/drawing_progress.h"
#include "tests/roads/first_run.h"
#include "tests/roads/play_road.h"
#include "tests/roads/road.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {
namespace {

using Clock = std::chrono::steady_clock;
namespace GS = Velmo::Gameplay::Sparvo;

// The tutorial's heart, played by numbers on the road phone, a step a round.
constexpr const char* kArtwork = "tutonoheart_001";
constexpr const char* kCreation = "tutonoheart_001_l1";
constexpr int kLanes = 8;
constexpr int kKillsPerLane = 26;  // 208 in the road

uint32_t BaseSeed() {
  const char* seed = std::getenv("SPARVO_RESTART_SEED");
  return seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 0)) : 20261227u;
}

// ---- what a kill aims at

enum class Moment { LibraryStartUp, Opening, Placing, DatabaseWrite, PreviewWrite, Finishing };

const char* NameOf(Moment m) {
  switch (m) {
    case Moment::LibraryStartUp: return "the start-up to the library";
    case Moment::Opening: return "the opening of the artwork";
    case Moment::Placing: return "placing gems";
    case Moment::DatabaseWrite: return "a write of the save database";
    case Moment::PreviewWrite: return "a preview's encoding or write";
    case Moment::Finishing: return "finishing the artwork and unlocking its gems";
  }
  return "?";
}

struct KillPlan {
  uint32_t seed = 0;
  Moment moment = Moment::Placing;
  int index = 1;       // the anchor's occurrence in the run (a save reported, a database write, a temporary made)
  double delay = 0;    // seconds after the anchor; for the start-up and the opening, a share of its usual length
  bool onTemporary = false;  // a preview write: after its temporary file was made (else after a database write)

  static KillPlan Draw(uint32_t seed) {
    std::mt19937 random(seed);
    KillPlan plan;
    plan.seed = seed;
    std::discrete_distribution<int> moments({2, 2, 2, 3, 3, 1});
    plan.moment = static_cast<Moment>(moments(random));
    std::uniform_real_distribution<double> unit(0, 1);
    switch (plan.moment) {
      case Moment::LibraryStartUp:
      case Moment::Opening: plan.delay = 0.2 + 1.0 * unit(random); break;
      case Moment::Placing:
        plan.index = std::uniform_int_distribution<int>(0, 2)(random);
        plan.delay = 1.5 * unit(random);
        break;
      case Moment::DatabaseWrite:
        plan.index = std::uniform_int_distribution<int>(1, 4)(random);
        plan.delay = 0.003 * unit(random);
        break;
      case Moment::PreviewWrite:
        plan.index = std::uniform_int_distribution<int>(1, 3)(random);
        plan.onTemporary = unit(random) < 0.6;
        plan.delay = plan.onTemporary ? 0.0005 * unit(random) : 0.003 + 0.05 * unit(random);
        break;
      case Moment::Finishing: plan.delay = 0.4 * unit(random); break;
    }
    return plan;
  }

  std::string Describe() const {
    std::ostringstream s;
    s << "seed " << seed << ", aimed at " << NameOf(moment);
    switch (moment) {
      case Moment::LibraryStartUp:
      case Moment::Opening: s << " (" << delay << " of its usual length)"; break;
      case Moment::Placing: s << " (" << delay << " s after report " << index << ")"; break;
      case Moment::DatabaseWrite: s << " (" << delay * 1000 << " ms into database write " << index << ")"; break;
      case Moment::PreviewWrite:
        s << " (" << delay * 1000 << " ms after " << (onTemporary ? "temporary file " : "database write ") << index << ")";
        break;
      case Moment::Finishing: s << " (" << delay << " s after the first gem collected)"; break;
    }
    return s.str();
  }
};

// ---- what the data folder holds

struct StoredCreation {
  bool completed = false;
  std::set<int> slots;
};

struct Stored {
  std::map<std::string, StoredCreation> creations;
  std::set<std::string> unlocked;
};

// Reads the save database at `file`; throws when it does not open or read.
Stored ReadSave(const fs::path& file, Engine::Sql::Database::Mode mode) {
  Stored stored;
  auto db = Engine::Sql::Database::Open(file.string(), mode);
  auto creations = db.Prepare("SELECT id, type, progress FROM Creation");
  while (creations.Step()) {
    const auto row = creations.CurrentRow();
    StoredCreation& c = stored.creations[row.Get<std::string>(0)];
    c.completed = row.Get<int>(1) == static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED);
    if (c.completed) continue;
    const GS::DrawingProgress progress = GS::DrawingProgress::Deserialize(row.Get<std::string>(2));
    for (const auto& [slot, gem] : progress.Content()) c.slots.insert(slot);
  }
  auto unlocked = db.Prepare("SELECT asset_id FROM unlocked_asset");
  while (unlocked.Step()) stored.unlocked.insert(unlocked.CurrentRow().Get<std::string>(0));
  return stored;
}

// Adds what `more` holds to `into` (a completed creation stays completed).
void Merge(Stored& into, const Stored& more) {
  for (const auto& [id, c] : more.creations) {
    StoredCreation& known = into.creations[id];
    known.completed = known.completed || c.completed;
    if (known.completed) known.slots.clear();
    else known.slots.insert(c.slots.begin(), c.slots.end());
  }
  into.unlocked.insert(more.unlocked.begin(), more.unlocked.end());
}

// What of `known` `found` lacks.
std::vector<std::string> Lost(const Stored& known, const Stored& found) {
  std::vector<std::string> lost;
  for (const auto& [id, c] : known.creations) {
    const auto it = found.creations.find(id);
    if (it == found.creations.end()) {
      lost.push_back("the creation " + id);
      continue;
    }
    if (it->second.completed) continue;
    if (c.completed) {
      lost.push_back("the completion of " + id);
      continue;
    }
    int missing = 0;
    for (int slot : c.slots) missing += !it->second.slots.contains(slot);
    if (missing) lost.push_back(std::to_string(missing) + " of " + std::to_string(c.slots.size()) + " gems of " + id);
  }
  for (const std::string& gem : known.unlocked)
    if (!found.unlocked.contains(gem)) lost.push_back("the unlocked gem " + gem);
  return lost;
}

// The gems the game reported collected in its analytics record.
std::set<std::string> CollectedGems(const fs::path& data) {
  std::set<std::string> gems;
  for (const auto& call : Engine::Sdk::CallRecorder::ReadFile(data / "sdk" / "analytics.jsonl")) {
    if (call.value("call", "") != "AppEvent" || call.value("name", "") != "gem_collected") continue;
    for (const auto& parameter : call.value("parameters", Engine::Json::Value::array()))
      if (parameter.value("name", "") == "gem_id" && parameter["value"].is_string()) gems.insert(parameter["value"].get<std::string>());
  }
  return gems;
}

// The preview files a write cut short left (of the run `pid`, or of any).
std::vector<std::string> HalfWrittenPreviews(const fs::path& data, pid_t pid = 0) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data / "__creations__", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && (!pid || name.find(".tmp-" + std::to_string(pid) + "-") != std::string::npos))
      names.push_back(name);
  }
  return names;
}

// Pictures are decoded one at a time: the engine's textures are not for several threads at once.
std::mutex pictures;

// The data folder as the next start finds it: the problems, and what it holds.
std::vector<std::string> CheckData(const fs::path& data, const fs::path& scratch, Stored& found) {
  std::vector<std::string> problems;
  // The databases are checked on copies (with their journal, or write-ahead log and its index),
  // so the next start meets them as the kill left them.
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  for (const char* name : {"SparvoSave.db", "FullDB.db"}) {
    if (!fs::exists(data / name)) {
      problems.push_back(std::string("no ") + name);
      continue;
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      if (fs::exists(data / (std::string(name) + suffix)))
        fs::copy_file(data / (std::string(name) + suffix), scratch / (std::string(name) + suffix));
    try {
      auto db = Engine::Sql::Database::Open((scratch / name).string(), Engine::Sql::Database::Mode::ReadWrite);
      const auto verdict = db.Scalar<std::string>("PRAGMA integrity_check");
      if (verdict != "ok") problems.push_back(std::string(name) + " fails its integrity check: " + verdict.value_or("?"));
    } catch (const std::exception& e) {
      problems.push_back(std::string(name) + " does not open: " + e.what());
    }
  }
  try {
    found = ReadSave(scratch / "SparvoSave.db", Engine::Sql::Database::Mode::ReadOnly);
  } catch (const std::exception& e) {
    problems.push_back(std::string("the creations do not read: ") + e.what());
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data / "__creations__", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;  // a write the kill cut short, never read as a preview
    std::lock_guard lock(pictures);
    Engine::Texture2D picture(1, 1);
    if (!picture.LoadImage(ReadFileBytes(entry.path())) || picture.Width() != picture.Height() || picture.Width() < 16)
      problems.push_back("the preview " + name + " does not decode to a square picture");
  }
  try {
    const auto settings = nlohmann::json::parse(Engine::Files::ReadAllText(data / "settings.json"));
    if (!settings.is_object()) problems.push_back("settings.json holds no object");
  } catch (const std::exception& e) {
    problems.push_back(std::string("settings.json does not read: ") + e.what());
  }
  return problems;
}

// ---- one run, watched

// Whether the save database's write-ahead log ends in frames of a transaction that was not
// committed (a write the kill cut): the frames of the log's current generation carry its salts,
// and a commit frame names the database's size.
bool LogEndsInAnUncommittedWrite(const fs::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  const auto word = [](const unsigned char* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
  };
  unsigned char header[32];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const uint32_t pageSize = word(header + 8);
  std::vector<unsigned char> frame(24 + pageSize);
  bool uncommitted = false;
  while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())) &&
         word(frame.data() + 8) == word(header + 16) && word(frame.data() + 12) == word(header + 20))
    uncommitted = word(frame.data() + 4) == 0;
  return uncommitted;
}

// Where the run's anchors are: the save database's writes (its rollback journal made, or a burst
// of writes into its write-ahead log or, at a checkpoint, into the file), the folder's preview
// temporaries, its log, its markers, its analytics record.
class Watch {
 public:
  Watch(const fs::path& data, const fs::path& markers, const fs::path& log)
      : data_(data), markers_(markers), log_(log), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(inotify_, data.c_str(), IN_CREATE | IN_MODIFY);
    previews_ = inotify_add_watch(inotify_, (data / "__creations__").c_str(), IN_CREATE);
    std::error_code ec;
    analyticsStart_ = fs::file_size(data / "sdk" / "analytics.jsonl", ec);
    if (ec) analyticsStart_ = 0;
  }
  ~Watch() { close(inotify_); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Takes what happened since the last look; `wait` seconds at most for a new file.
  void Look(int waitMs) {
    pollfd p{inotify_, POLLIN, 0};
    if (poll(&p, 1, waitMs) > 0) {
      alignas(inotify_event) char buffer[4096];
      for (ssize_t n; (n = read(inotify_, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(at);
          const std::string name = event->len ? event->name : "";
          if (event->wd == previews_) {
            if (name.starts_with(".") && (event->mask & IN_CREATE)) ++temporaries;
          } else if (name == "SparvoSave.db-journal" && (event->mask & IN_CREATE)) {
            Wrote();
          } else if ((name == "SparvoSave.db-wal" || name == "SparvoSave.db") && (event->mask & IN_MODIFY)) {
            // One commit is several writes: a write after a quiet spell begins the next one.
            if (Clock::now() - lastWrite > kQuiet) Wrote();
            lastWrite = Clock::now();
          }
          at += sizeof(inotify_event) + event->len;
        }
    }
    if (++looks_ % 4 == 0) LookAtFiles();
  }

  // Whether the save database was written to in the last moments (as the kill came).
  bool WritingJustNow() const { return writes > 0 && Clock::now() - lastWrite < std::chrono::milliseconds(5); }

  int writes = 0, temporaries = 0, reports = 0;
  Clock::time_point lastWrite;
  bool opened = false, showing = false, collected = false;

 private:
  void LookAtFiles() {
    while (fs::exists(markers_ / ("report_" + std::to_string(reports + 1) + ".png"))) ++reports;
    if (!opened || !showing) {
      const std::string log = Engine::Files::ReadAllText(log_);
      opened = log.find("sparvo: opened") != std::string::npos;
      showing = log.find("sparvo: showing") != std::string::npos;
    }
    if (!collected) {
      std::ifstream in(data_ / "sdk" / "analytics.jsonl");
      in.seekg(static_cast<std::streamoff>(analyticsStart_));
      const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      collected = tail.find("gem_collected") != std::string::npos;
    }
  }

  static constexpr auto kQuiet = std::chrono::milliseconds(20);
  void Wrote() {
    ++writes;
    lastWrite = Clock::now();
  }

  fs::path data_, markers_, log_;
  int inotify_;
  int previews_ = -1;
  uintmax_t analyticsStart_ = 0;
  long looks_ = 0;
};

// ---- the road

// Starts the executable with its output to the log; unlike a fork, safe while other lanes' threads run.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<std::string> words = {SPARVO_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct Tally {
  std::mutex mutex;
  int kills = 0;
  std::map<std::string, int> caught;  // what was going on at the kills
  std::vector<std::string> failures;
};

class RestartRoadTest : public FirstRunRoadTest {
 protected:
  // The rounds of the heart from where `stored` has it: each taps the slots of the next step the
  // folder lacks, one a frame, then waits for the save it made and takes a marker.
  static std::string RoundsScript(const ArtworkModel& heart, const StoredCreation& stored, const fs::path& markers) {
    std::vector<ArtworkStep> rounds;
    for (const ArtworkStep& step : heart.steps) {
      ArtworkStep missing{step.key, {}};
      for (int slot : step.slots)
        if (!stored.slots.contains(slot)) missing.slots.push_back(slot);
      if (!missing.slots.empty()) rounds.push_back(std::move(missing));
    }
    // Every slot stored and the heart not yet finished: its last step tapped again finishes it.
    if (rounds.empty()) rounds.push_back(heart.steps.back());
    RoadScript s;
    s.Wait(std::string("sparvo: opened ") + kArtwork, 90).Pause(1.5);  // the board comes in
    for (size_t round = 0; round < rounds.size(); ++round)
      s.Taps(0.0175, StepPoints(heart, rounds[round]))
          .Wait("[GameViewController] Saved", 8)
          .Shot(0.05, markers / ("report_" + std::to_string(round + 1) + ".png"));
    // The game lives on a while after its last save, as a player looks at the finished heart.
    return s.Quit(3);
  }

  std::vector<std::string> Args(const fs::path& data, const fs::path& script, const std::vector<std::string>& hook) {
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--language", "en", "--script",
                                     script.string(), "--seconds", "600"};
    args.insert(args.end(), kRoadPhone.begin(), kRoadPhone.end());
    args.insert(args.end(), hook.begin(), hook.end());
    return args;
  }

  // The wall time a run takes to the line, and the run's log; fails when it does not get there.
  double TimeTo(const fs::path& data, const std::vector<std::string>& hook, const std::string& line, const std::string& name) {
    const fs::path script = File(name + "_script.txt"), log = File(name + "_log.txt");
    std::ofstream(script) << "0 wait 90 " << line << "\n1 quit\n";
    const auto start = Clock::now();
    const pid_t pid = Spawn(Args(data, script, hook), log);
    double seconds = -1;
    for (int status = 0; waitpid(pid, &status, WNOHANG) == 0;) {
      if (seconds < 0 && Engine::Files::ReadAllText(log).find(line) != std::string::npos)
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(seconds, 0) << name << ":\n" << Engine::Files::ReadAllText(log);
    return seconds;
  }

  void Lane(int lane, const fs::path& base, double libraryTime, double openTime, Tally& tally);

  // The heart as the folder holds it (nothing when it does not).
  static StoredCreation Heart(const Stored& stored) {
    const auto it = stored.creations.find(kCreation);
    return it == stored.creations.end() ? StoredCreation{} : it->second;
  }

  const ArtworkModel heart = ServedModel(kArtwork);
};

void RestartRoadTest::Lane(int lane, const fs::path& base, double libraryTime, double openTime, Tally& tally) {
  const fs::path home = File("lane" + std::to_string(lane));
  const fs::path data = home / "data";
  auto fail = [&](const std::string& what) {
    std::lock_guard lock(tally.mutex);
    tally.failures.push_back("lane " + std::to_string(lane) + ": " + what);
  };
  // The lane starts from the first run's data, and again each time the heart is finished.
  Stored known;
  auto fresh = [&] {
    fs::remove_all(data);
    fs::create_directories(home);
    fs::copy(base, data, fs::copy_options::recursive);
    known = {};
    CheckData(data, home / "scratch", known);
  };
  fresh();
  const auto checkLastStart = [&](const std::string& name) {
    const fs::path log = home / (name + "_log.txt"), script = home / (name + "_script.txt");
    std::ofstream(script) << "0 wait 90 sparvo: opened " << kArtwork << "\n2 quit\n";
    const pid_t pid = Spawn(Args(data, script, {"--open", kArtwork, "--mode", "by-numbers"}), log);
    int status = 0;
    waitpid(pid, &status, 0);
    Stored found;
    std::vector<std::string> problems = CheckData(data, home / "scratch", found);
    for (const std::string& lost : Lost(known, found)) problems.push_back("lost " + lost);
    const std::string output = Engine::Files::ReadAllText(log);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.find("Exception") != std::string::npos)
      problems.push_back("it fails:\n" + output);
    for (const std::string& name : HalfWrittenPreviews(data)) problems.push_back("it leaves the cut preview file " + name);
    for (const std::string& p : problems) fail("the start after the kills (" + log.string() + "): " + p);
  };

  int kills = 0;
  for (int run = 1; kills < kKillsPerLane && run <= 4 * kKillsPerLane; ++run) {
    const KillPlan plan = KillPlan::Draw(BaseSeed() ^ static_cast<uint32_t>(lane * 7919 + run * 104729));
    const std::string name = "run" + std::to_string(run);
    const fs::path markers = home / name;
    fs::create_directories(markers);
    const bool library = plan.moment == Moment::LibraryStartUp;
    const fs::path script = markers / "script.txt", log = markers / "log.txt";
    std::ofstream(script) << (library ? "0 wait 90 sparvo: showing library\n1 quit\n" : RoundsScript(heart, Heart(known), markers));
    const std::vector<std::string> hook = library ? std::vector<std::string>{"--screen", "library"}
                                                  : std::vector<std::string>{"--open", kArtwork, "--mode", "by-numbers"};

    Watch watch(data, markers, log);
    std::vector<Stored> reported;  // read at each report
    const auto start = Clock::now();
    const pid_t pid = Spawn(Args(data, script, hook), log);
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::optional<double> due;  // the seconds since the start the kill comes at
    std::optional<int> writesBeforeOpened;  // the start-up's writes, which the aim does not count
    int status = 0;
    bool exited = false;
    while (!(exited = waitpid(pid, &status, WNOHANG) == pid)) {
      const int reportsBefore = watch.reports;
      watch.Look(1);
      if (watch.reports > reportsBefore) {
        try {
          reported.push_back(ReadSave(data / "SparvoSave.db", Engine::Sql::Database::Mode::ReadOnly));
        } catch (const std::exception& e) {
          fail(name + ": the save database does not read at report " + std::to_string(watch.reports) + ": " + e.what());
        }
      }
      if (watch.opened && !writesBeforeOpened) writesBeforeOpened = watch.writes;
      const int writesSinceOpened = watch.writes - writesBeforeOpened.value_or(watch.writes);
      if (!due) switch (plan.moment) {
          case Moment::LibraryStartUp: due = plan.delay * libraryTime; break;
          case Moment::Opening: due = plan.delay * openTime; break;
          case Moment::Placing:
            if (plan.index == 0 ? watch.opened : watch.reports >= plan.index) due = since() + plan.delay;
            break;
          case Moment::DatabaseWrite:
            if (watch.opened && writesSinceOpened >= plan.index) due = since() + plan.delay;
            break;
          case Moment::PreviewWrite:
            if (watch.opened && (plan.onTemporary ? watch.temporaries : writesSinceOpened) >= plan.index)
              due = since() + plan.delay;
            break;
          case Moment::Finishing:
            if (watch.collected) due = since() + plan.delay;
            break;
        }
      if ((due && since() >= *due) || since() > 120) break;
    }
    const double at = since();
    const bool writing = watch.WritingJustNow();
    if (!exited) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ++kills;
    }
    watch.Look(0);
    // What was going on: what the run had shown, what the kill left.
    const bool cutPreview = !HalfWrittenPreviews(data, pid).empty();
    // A write under way: the save database written to as the kill came, a journal the run made and
    // the kill left (an earlier kill's stays until a start opens the database), or a transaction
    // left uncommitted at the end of the write-ahead log.
    const bool cutWrite = !exited && (writing || (watch.writes > 0 && fs::exists(data / "SparvoSave.db-journal")) ||
                                      LogEndsInAnUncommittedWrite(data / "SparvoSave.db-wal"));
    const std::string caught = exited                      ? "no kill: the run ended"
                               : cutWrite                  ? NameOf(Moment::DatabaseWrite)
                               : cutPreview                ? "a preview's write"
                               : watch.collected           ? NameOf(Moment::Finishing)
                               : watch.opened              ? NameOf(Moment::Placing)
                               : library                   ? NameOf(Moment::LibraryStartUp)
                                                           : NameOf(Moment::Opening);
    std::ostringstream story;
    story << name << " (" << plan.Describe() << "; " << (exited ? "ended" : "killed") << " at " << at << " s, "
          << watch.reports << " saves reported, " << watch.writes << " database writes and " << watch.temporaries
          << " preview files made; caught " << caught << "; " << log.string() << ")";

    for (const Stored& r : reported) Merge(known, r);
    for (const std::string& gem : CollectedGems(data)) known.unlocked.insert(gem);
    Stored found;
    std::vector<std::string> problems = CheckData(data, home / "scratch", found);
    for (const std::string& lost : Lost(known, found)) problems.push_back("lost " + lost);
    const std::string output = Engine::Files::ReadAllText(log);
    for (const char* bad : {"Exception", "is damaged"})
      if (output.find(bad) != std::string::npos) problems.push_back(std::string("the run logged '") + bad + "'");
    for (const std::string& p : problems) fail(story.str() + ": " + p);
    Merge(known, found);
    {
      std::lock_guard lock(tally.mutex);
      tally.kills += !exited;
      ++tally.caught[caught];
    }
    if (problems.empty()) fs::remove_all(markers);
    // A finished heart: the next start finds it whole, and the lane begins again.
    const auto heart = found.creations.find(kCreation);
    if (heart != found.creations.end() && heart->second.completed) {
      checkLastStart(name + "_finished");
      fresh();
    }
  }
  checkLastStart("last");
}

TEST_F(RestartRoadTest, NothingReportedIsLostOverTwoHundredKills) {
  // A player's data after the first run, and how long the start-up and the opening usually take.
  PlayFirstRun({.categoryFtue = false, .refuseOnce = false});
  const fs::path base = Data();
  const double openTime = TimeTo(base, {"--open", kArtwork, "--mode", "by-numbers"},
                                 std::string("sparvo: opened ") + kArtwork, "first_open");
  const double libraryTime = TimeTo(base, {"--screen", "library"}, "sparvo: showing library", "library");
  ASSERT_FALSE(HasFailure());

  Tally tally;
  std::vector<std::thread> lanes;
  for (int lane = 0; lane < kLanes; ++lane)
    lanes.emplace_back([&, lane] { Lane(lane, base, libraryTime, openTime, tally); });
  for (auto& lane : lanes) lane.join();

  std::ostringstream caught;
  for (const auto& [what, count] : tally.caught) caught << "\n  " << count << " x " << what;
  std::printf("restart road: %d kills (base seed %u); caught:%s\n", tally.kills, BaseSeed(), caught.str().c_str());
  for (const std::string& failure : tally.failures) ADD_FAILURE() << failure;
  EXPECT_GE(tally.kills, 200);
  // The spread reaches every moment the road aims at.
  for (Moment m : {Moment::LibraryStartUp, Moment::Opening, Moment::Placing, Moment::DatabaseWrite, Moment::Finishing})
    EXPECT_GE(tally.caught[NameOf(m)], 3) << NameOf(m) << caught.str();
  EXPECT_GE(tally.caught["a preview's write"], 3) << caught.str();
}

}  // namespace
}  // namespace Testing::Roads
