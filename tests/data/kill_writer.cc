// The writer of the kill test: saves creations, their progress, unlocks and the progression
// record in a loop over the given data folder, and prints "committed <n>" after each round has
// been written, until it is killed.
#include <cstdio>
#include <memory>
#include <string>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression.h"
#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Engine::Paths::SetPersistent(argv[1]);
  Engine::SettingsStore::UseFile(std::string(argv[1]) + "/settings.json");
  int round = std::stoi(argv[2]);
  Engine::Application app;
  Engine::GameObject::Create("SparvoDB").AddComponent<Velmo::Sparvo::SparvoDB>();
  Velmo::Sparvo::SparvoDB::ExecuteMigrationPathIfNeeded();
  bool retrieved = false;
  Velmo::Connect::Progression::UserProgressionManager::Init(std::make_shared<Velmo::Sparvo::UserProgressionDataFactory>(),
                                                            std::make_shared<Velmo::Sparvo::UserProgressionDataUpgrader>(),
                                                            "http://127.0.0.1:1", "com.velmo.sparvo.user_progression", retrieved);
  for (;; ++round) {
    const std::string n = std::to_string(round);
    Velmo::Sparvo::Creation creation;
    creation.id = "creation-" + n;
    creation.sparvo = "art-" + std::to_string(round % 7);
    creation.category = "animals";
    creation.type = Velmo::Sparvo::CreationStatus::PROGRESS;
    Velmo::Sparvo::SparvoDB::InsertCreation(creation);
    creation.progress = "0,gem-" + n + ":1,gem-" + n + ":2,gem-" + n;
    creation.progress_date = "2025-03-10T12:00:00";
    Velmo::Sparvo::SparvoDB::SaveCreationProgress(creation);  // also writes the progression record
    Velmo::Sparvo::SparvoDB::UnlockGems({"gem-" + n, "gem-" + std::to_string(round - 1)});
    Velmo::Sparvo::UserProgression::SetMatchStarLevel(0);
    Velmo::Sparvo::UserProgression::IncrementByNumbersSessionCount();
    std::printf("committed %d\n", round);
    std::fflush(stdout);
  }
}
