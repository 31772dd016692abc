// A fresh install's first run to the library: the agreements refused once, then agreed; the
// favourite picker with the onboarding or the tutorial alone, as "category_ftue" says; and what
// the data folder keeps of it. Refusing twice ends the game.
#include <algorithm>

#include "engine/io/sqlite_database.h"
#include "tests/roads/first_run.h"

namespace Testing::Roads {
namespace {

class FirstRunRoad : public FirstRunRoadTest {
 protected:
  nlohmann::json Settings() const { return nlohmann::json::parse(Engine::Files::ReadAllText(Data() / "settings.json")); }
  // The local progression record, stored in the settings as JSON text.
  nlohmann::json LocalProgression() const {
    const nlohmann::json settings = Settings();
    for (const auto& [key, value] : settings.items())
      if (key.ends_with("user_progression_local") && value.is_string()) return nlohmann::json::parse(value.get<std::string>());
    ADD_FAILURE() << "no local progression in " << settings.dump();
    return {};
  }
  // The events the game sent through the analytics SDK, in order.
  std::vector<std::string> AppEvents() const {
    std::vector<std::string> names;
    std::ifstream in(Data() / "sdk" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
      if (call.value("call", "") == "AppEvent") names.push_back(call.value("name", ""));
    }
    return names;
  }
  // The order of the events of `names` the game sent.
  std::vector<std::string> AppEventsAmong(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    for (const std::string& event : AppEvents())
      if (std::find(names.begin(), names.end(), event) != names.end()) found.push_back(event);
    return found;
  }
  // How many times the SDK stand-in was called so (<data>/sdk/<sdk>.jsonl).
  int CallsNamed(const std::string& sdk, const std::string& call) const {
    std::ifstream in(Data() / "sdk" / (sdk + ".jsonl"));
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (nlohmann::json::parse(line, nullptr, false).value("call", "") == call) ++count;
    return count;
  }
};

TEST_F(FirstRunRoad, WithThePickerTheOnboardingAndItsTutorialComeBeforeThePicks) {
  PlayFirstRun({.categoryFtue = true, .picks = {0, 1}, .screenshots = "on_"});
  const std::vector<std::string> road = {"onboarding_begin", "tutorial_begin", "tutorial_skip", "onboarding_completed"};
  EXPECT_EQ(AppEventsAmong(road), road);

  EXPECT_EQ(Settings().value("USER_AGREEMENTS", 0), 1);
  EXPECT_EQ(CallsNamed("ads", "Start"), 1);
  EXPECT_EQ(CallsNamed("attribution", "Start"), 1);
  const nlohmann::json progression = LocalProgression();
  EXPECT_TRUE(progression.value("IsOnboardingCompleted", false)) << progression.dump();
  EXPECT_EQ(progression.value("FavoriteCategories", nlohmann::json()), nlohmann::json({"animals", "food"}));

  EXPECT_TRUE(MatchesRoadReference(File("on_consent.png"), "first_run_consent_en"));
  EXPECT_TRUE(MatchesRoadReference(File("on_consent_refused.png"), "first_run_consent_refused_en"));
  EXPECT_TRUE(MatchesRoadReference(File("on_picker.png"), "first_run_picker_en"));
  EXPECT_TRUE(MatchesRoadReference(File("on_library.png"), "first_run_library_en"));
}

TEST_F(FirstRunRoad, WithoutThePickerTheTutorialComesAlone) {
  PlayFirstRun({.categoryFtue = false});
  EXPECT_EQ(AppEventsAmong({"onboarding_begin", "tutorial_begin", "tutorial_skip", "onboarding_completed"}),
            (std::vector<std::string>{"tutorial_begin", "tutorial_skip"}));
  EXPECT_EQ(Settings().value("USER_AGREEMENTS", 0), 1);
  EXPECT_EQ(CallsNamed("ads", "Start"), 1);
  EXPECT_EQ(CallsNamed("attribution", "Start"), 1);
  const nlohmann::json progression = LocalProgression();
  EXPECT_FALSE(progression.value("IsFavoriteCategorySelected", true)) << progression.dump();
}

}  // namespace
}  // namespace Testing::Roads
