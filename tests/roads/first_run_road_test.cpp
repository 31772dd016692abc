// A fresh install's first run to the library: the agreements refused once, then agreed; the
// favourite picker with the onboarding or the tutorial alone, as "category_ftue" says; and what
// the data folder keeps of it. Refusing twice ends the game.
#include <algorithm>
#include <chrono>
#include <cstdlib>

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
  // The order of the events of `names` the game sent.
  std::vector<std::string> AppEventsAmong(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    for (const std::string& event : AppEvents())
      if (std::find(names.begin(), names.end(), event) != names.end()) found.push_back(event);
    return found;
  }
  // What a first run with the picker, picking animals then food, leaves.
  void ExpectAPickersFirstRun() const {
    const std::vector<std::string> road = {"onboarding_begin", "tutorial_begin", "tutorial_skip", "onboarding_completed"};
    EXPECT_EQ(AppEventsAmong(road), road);
    EXPECT_EQ(Settings().value("USER_AGREEMENTS", 0), 1);
    EXPECT_EQ(CallsNamed("ads", "Start"), 1);
    EXPECT_EQ(CallsNamed("attribution", "Start"), 1);
    const nlohmann::json progression = LocalProgression();
    EXPECT_TRUE(progression.value("IsOnboardingCompleted", false)) << progression.dump();
    EXPECT_EQ(progression.value("FavoriteCategories", nlohmann::json()), nlohmann::json({"animals", "food"}));
    // Two picks: the first drawing of each, not the first pick's second.
    for (const auto& [drawing, released] : {std::pair{"penguin_001", true}, {"donut_001", true}, {"dog_001", false}})
      EXPECT_EQ(ReleasedSinceTheFirstLaunch(drawing), released) << drawing;
  }
  // Whether the artwork was released in this run on the day of the first launch, after it (as
  // the picks' first drawings are, at the submit).
  bool ReleasedSinceTheFirstLaunch(const std::string& drawing) const {
    const std::string firstLaunch = Settings().value("com.velmo.sparvo.firstLaunchDateTime", "");
    auto db = Engine::Sql::Database::Open((Data() / "FullDB.db").string(), Engine::Sql::Database::Mode::ReadOnly);
    const std::string date = db.Scalar<std::string>("SELECT releaseDate FROM Drawing WHERE id = ?", drawing).value_or("");
    return date >= firstLaunch && date <= firstLaunch.substr(0, 10) + " 23:59";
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

// In both languages, with the screens the player meets on the way.
class FirstRunRoadIn : public FirstRunRoad, public ::testing::WithParamInterface<std::string> {};

TEST_P(FirstRunRoadIn, WithThePickerTheOnboardingAndItsTutorialComeBeforeThePicks) {
  const std::string language = GetParam();
  PlayFirstRun({.categoryFtue = true, .picks = {0, 1}, .language = language, .screenshots = "on_"});
  ExpectAPickersFirstRun();
  for (const std::string screen : {"consent", "consent_refused", "picker", "library"})
    EXPECT_TRUE(MatchesRoadReference(File("on_" + screen + ".png"), "first_run_" + screen + "_" + language)) << screen;
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRunRoadIn, ::testing::Values("en", "zh-CN"));

// The same road tapped in the game's window: tools/test.sh runs it under Xvfb.
TEST_F(FirstRunRoad, InTheWindow) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!std::getenv("DISPLAY") || !driver || std::string(driver) != "x11")
    GTEST_SKIP() << "needs an X display and SDL_VIDEODRIVER=x11 (xvfb-run)";
  PlayFirstRun({.categoryFtue = true, .picks = {0, 1}, .headless = false});
  ExpectAPickersFirstRun();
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

// The second refusal closes the popup, and the library, appearing again, ends the game long
// before the script would.
TEST_F(FirstRunRoad, RefusingTwiceEndsTheGameAtTheLibrary) {
  using P = FirstRunPositions;
  const auto tap = [](double at, float x, float y) {
    return std::to_string(at) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  const auto start = std::chrono::steady_clock::now();
  const std::string output = Play({.step = "refuse the agreements twice",
                                   .script = std::string("0 wait 60 [ChinaAgreementPopupViewController] shown\n") +
                                             tap(0.5, P::kRefuseX, P::kFirstTextButtonsY) +
                                             tap(1.5, P::kRefuseX, P::kSecondTextButtonsY) + "60 quit\n"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40)) << output;
  EXPECT_EQ(Settings().value("USER_AGREEMENTS", 0), 0);
  EXPECT_EQ(CallsNamed("ads", "Start"), 0);
  EXPECT_EQ(CallsNamed("attribution", "Start"), 0);
}

}  // namespace
}  // namespace Testing::Roads
