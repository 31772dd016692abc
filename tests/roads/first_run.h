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
#include <string>
#include <vector>

#include "tests/roads/road.h"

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
  // Non-empty: the run saves <screenshots>NAME.png into the road's folder for each screen its
  // choices pass: consent, consent_refused, onboarding1 (Vare's hello), onboarding2, tutorial
  // (two gems placed), picker (picked), library.
  std::string screenshots;
};

// Where the first run's taps land on the road phone (360 x 780, from the bottom-left corner).
struct FirstRunPositions {
  static constexpr float kAgreeX = 253, kAgreeY = 270, kRefuseX = 106, kRefuseY = 270;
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

// The script of the first run (each step waits for what the game logs before it acts).
// `file` names a file in the road's folder.
template <class FileName>
std::string FirstRunScript(const FirstRunChoices& choices, FileName file) {
  using P = FirstRunPositions;
  std::string script;
  double t = 0;
  const auto at = [&](double after, const std::string& step) {
    t += after;
    script += std::to_string(t) + " " + step + "\n";
  };
  const auto tap = [&](double after, float x, float y) { at(after, "tap " + std::to_string(x) + " " + std::to_string(y)); };
  const auto wait = [&](const std::string& text) { at(0, "wait 60 " + text); };
  const auto shot = [&](const std::string& name) {
    if (!choices.screenshots.empty()) at(0, "screenshot " + file(choices.screenshots + name + ".png").string());
  };

  wait("[ChinaAgreementPopupViewController] shown");
  t += 0.5;
  shot("consent");
  if (choices.refuseOnce) {
    tap(0, P::kRefuseX, P::kRefuseY);
    t += 1;
    shot("consent_refused");
  }
  tap(0, P::kAgreeX, P::kAgreeY);
  if (choices.categoryFtue) {
    // Vare's steps: hello, then play, which opens the tutorial.
    for (int step : {1, 2}) {
      wait("[OnboardingView] step " + std::to_string(step) + " waits for its button");
      t += 0.3;
      shot("onboarding" + std::to_string(step));
      tap(0, P::kOnboardingButtonX, P::kOnboardingButtonY);
    }
  }
  wait("Analytics event 'tutorial_begin'");
  t += 6;
  for (const auto& slot : P::kTutorialSlots) {
    at(0, "drag " + std::to_string(P::kTutorialGemX) + " " + std::to_string(P::kTutorialGemY) + " " + std::to_string(slot[0]) +
              " " + std::to_string(slot[1]) + " 0.6");
    t += 1.5;
  }
  shot("tutorial");
  tap(0, P::kTutorialSkipX, P::kTutorialSkipY);
  wait("Analytics event 'tutorial_skip'");
  if (choices.categoryFtue) {
    wait("[OnboardingView] step 4 waits for its button");
    tap(0.2, P::kOnboardingButtonX, P::kOnboardingButtonY);
    wait("[FavoriteCategorySelectionViewController] waits for picks");
    t += 0.5;
    for (int cell : choices.picks) tap(0.4, P::CellX(cell), P::CellY(cell));
    t += 0.5;
    shot("picker");
    tap(0, P::kSubmitX, P::kSubmitY);
  }
  wait(kLibraryReady);
  t += 1;
  shot("library");
  at(0.5, "quit");
  return script;
}

// A road that starts with the first run.
class FirstRunRoadTest : public RoadTest {
 protected:
  // Plays the first run from the fresh data folder to the library and returns what it logged.
  std::string PlayFirstRun(const FirstRunChoices& choices = {}) {
    servers.SetRemoteValue("category_ftue", choices.categoryFtue);
    // The script waits for the library's last first-run step: a run that misses it fails.
    return Play({.step = "the first run",
                 .script = FirstRunScript(choices, [this](const std::string& name) { return File(name); }),
                 .language = choices.language});
  }
};

}  // namespace Testing::Roads
