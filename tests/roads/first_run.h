#pragma once
// The first run every road starts from: a fresh data folder through the whole start-up, the
// agreements (refused once, then agreed), then what the remote value "category_ftue" says: on,
// the favourite picker opening on the onboarding with Vare, whose tutorial is played and left
// before the picks; off, the tutorial alone. The run ends at the library with nothing left to
// show, and leaves the data folder as a player's after a first run.
//
//   class MyRoad : public FirstRunRoadTest {};
//   TEST_F(MyRoad, ...) {
//     PlayFirstRun();
//     Play({.step = "...", .script = std::string("0 wait 60 ") + kLibraryReady + "\n..."});
//
// Each later run of the road reaches its library when it logs kLibraryReady.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/roads/road.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {

// Logged by the library when its first-run steps are behind it (once a run): nothing is over it.
inline constexpr const char* kLibraryReady = "[NewLibraryViewController] first-run steps done";
// Logged by the library each time it appears.
inline constexpr const char* kLibraryAppeared = "[NewLibraryViewController] appeared";

struct FirstRunChoices {
  bool categoryFtue = true;        // the remote value "category_ftue"
  bool refuseOnce = true;          // the agreements are refused once before they are agreed
  std::vector<int> picks = {0, 1};  // the picker's cells tapped in order: 0, 1 the top row, 2, 3 the next
                                    // (animals, food, nature, travel)
  std::string language = "en";
  bool headless = true;            // false: in the game's window where there is a display
  // Non-empty: the run saves <screenshots>NAME.png into the road's folder for each screen its
  // choices pass: consent, consent_refused, onboarding1 (Vare's hello), onboarding2, tutorial
  // (two gems placed), picker (picked), library.
  std::string screenshots;
  std::string clock;  // --clock; empty: the machine's
};

// Where the first run's taps land on the road phone (360 x 780, from the bottom-left corner).
struct FirstRunPositions {
  // The agreements' buttons: the second text's popup is of another height (in both languages).
  static constexpr float kAgreeX = 253, kRefuseX = 106, kFirstTextButtonsY = 262, kSecondTextButtonsY = 285;
  static constexpr float kOnboardingButtonX = 180, kOnboardingButtonY = 600;
  static constexpr float kTutorialSkipX = 290, kTutorialSkipY = 702;
  // The tutorial's gem in the palette, and two of the slots it fills.
  static constexpr float kTutorialGemX = 180, kTutorialGemY = 625;
  static constexpr float kTutorialSlots[2][2] = {{84, 535}, {247, 535}};
  static constexpr float kSubmitX = 180, kSubmitY = 158;
  // The picker's cell I: two a row from the top.
  static float CellX(int cell) { return cell % 2 == 0 ? 97 : 261; }
  static float CellY(int cell) { return 462 - static_cast<float>(cell / 2) * 200; }
};

// The script of the first run (each step waits for what the game logs before it acts), up to
// the library with nothing over it: a road goes on from there or quits. `file` names a file in
// the road's folder.
template <class FileName>
RoadScript FirstRunScript(const FirstRunChoices& choices, FileName file) {
  using P = FirstRunPositions;
  using V = Engine::Vector2;
  RoadScript s;
  const auto shot = [&](const std::string& name) {
    if (!choices.screenshots.empty()) s.Shot(0, file(choices.screenshots + name + ".png"));
  };

  s.Wait("[ChinaAgreementPopupViewController] shown").Pause(0.5);
  shot("consent");
  if (choices.refuseOnce) {
    s.Tap(0, V{P::kRefuseX, P::kFirstTextButtonsY}).Pause(1);
    shot("consent_refused");
  }
  s.Tap(0, V{P::kAgreeX, choices.refuseOnce ? P::kSecondTextButtonsY : P::kFirstTextButtonsY});
  if (choices.categoryFtue) {
    // Vare's steps: hello, then play, which opens the tutorial.
    for (int step : {1, 2}) {
      s.Wait("[OnboardingView] step " + std::to_string(step) + " waits for its button").Pause(0.3);
      shot("onboarding" + std::to_string(step));
      s.Tap(0, V{P::kOnboardingButtonX, P::kOnboardingButtonY});
    }
  }
  s.Wait("Analytics event 'tutorial_begin'").Pause(6);
  for (const auto& slot : P::kTutorialSlots)
    s.Drag(0, {P::kTutorialGemX, P::kTutorialGemY}, {slot[0], slot[1]}).Pause(1.5);
  shot("tutorial");
  s.Tap(0, V{P::kTutorialSkipX, P::kTutorialSkipY}).Wait("Analytics event 'tutorial_skip'");
  if (choices.categoryFtue) {
    s.Wait("[OnboardingView] step 4 waits for its button").Tap(0.2, V{P::kOnboardingButtonX, P::kOnboardingButtonY});
    s.Wait("[FavoriteCategorySelectionViewController] waits for picks").Pause(0.5);
    for (int cell : choices.picks) s.Tap(0.4, V{P::CellX(cell), P::CellY(cell)});
    s.Pause(0.5);
    shot("picker");
    s.Tap(0, V{P::kSubmitX, P::kSubmitY});
  }
  s.Wait(kLibraryReady).Pause(1);
  shot("library");
  return s;
}

// A road that starts with the first run.
class FirstRunRoadTest : public RoadTest {
 protected:
  // Plays the first run from the fresh data folder to the library and returns what it logged.
  std::string PlayFirstRun(const FirstRunChoices& choices = {}) {
    servers.SetRemoteValue("category_ftue", choices.categoryFtue);
    // The script waits for the library's last first-run step: a run that misses it fails.
    return Play({.step = "the first run",
                 .script = FirstRunScript(choices, [this](const std::string& name) { return File(name); }).Quit(),
                 .language = choices.language,
                 .clock = choices.clock,
                 .headless = choices.headless});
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
  // The script of a later run, from its library with nothing over it.
  static RoadScript FromTheLibrary() {
    RoadScript s;
    s.Wait(kLibraryReady);
    return s;
  }
};

}  // namespace Testing::Roads
