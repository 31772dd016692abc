#pragma once
// The launcher's world in tests: the build's content database, the local content server over a
// copy of a few of the built model packages, the audio bundle with the menu music playing, the
// ad network stand-in, the connectivity probe on the content server, and a launcher as the root
// screen with one button (the grid's stand-in) that is also its loading indicator. The game
// screen is a plain screen that records what it was opened with.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browsing/cells/loadable_button.h"
#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/audio/audio_clip_player.h"
#include "tests/engine/ui/ui_test.h"
#include "tools/content_server/content_server.h"
#include "ui/buttons/velmo_button.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace Testing::Launcher {

// What the game screen was opened with.
class GameScreen : public Velmo::UI::UIViewController {
 public:
  GameScreen(std::shared_ptr<Velmo::Sparvo::Creation> creation, Velmo::Sparvo::GameMode mode,
             Velmo::Sparvo::GameViewControllerQuitCallback quit);
  std::shared_ptr<Velmo::Sparvo::Creation> creation;
  Velmo::Sparvo::GameMode mode;
  Velmo::Sparvo::GameViewControllerQuitCallback quit;
  // Whether it was shown with its opening animation.
  bool animated = false;
};

// A launcher with nothing of its own but a button in the middle of its screen; the first of two
// tabs of the root tab bar.
class TestLauncher : public Velmo::Sparvo::SparvoLauncherUIViewController, public Velmo::UI::ITabBarControllable {
 public:
  void ViewDidLoad() override;
  std::string TabBarItemLabel() override { return "launcher"; }
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return nullptr; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return nullptr; }
  void TabBarOnClickAction() override {}
  Engine::Ref<Velmo::UI::VelmoButton> button;
  int clicks = 0;
};

// The button's ring, counted.
class CountingIndicator : public Velmo::Sparvo::ILoadingIndicator {
 public:
  explicit CountingIndicator(Velmo::UI::VelmoButton& button) : inner_(button) {}
  void StartLoading() override {
    ++starts;
    inner_.StartLoading();
  }
  void StopLoading(std::function<void()> onComplete) override {
    ++stops;
    inner_.StopLoading(std::move(onComplete));
  }
  int starts = 0, stops = 0;

 private:
  Velmo::Sparvo::LoadableButton inner_;
};

class LauncherTest : public UITest {
 protected:
  LauncherTest();
  ~LauncherTest() override;

  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames (with a short real sleep each, for the loopback server) until the condition holds.
  bool Until(const std::function<bool()>& condition, int maxFrames = 2000);

  // The ad network with these outcomes; `firstInterstitialAtOnce` waives the first cool-down.
  void StartAds(Engine::Sdk::AdOutcome rewarded, Engine::Sdk::AdOutcome interstitial, bool firstInterstitialAtOnce);
  // A level in progress, so that starting another one may show an ad.
  void PlayedBefore();

  // The package of an artwork served by the content server: removed, cut short, or unappliable.
  void RemovePackage(const std::string& id);
  void RestorePackage(const std::string& id);
  void TruncatePackage(const std::string& id);
  void BreakPackage(const std::string& id);
  // A stored preview for the creation on disk (the built fox picture).
  static void WritePreview(const Velmo::Sparvo::Creation& creation);
  // A file of the built content server's folder served as well (a path under it).
  void Serve(const std::string& path);
  void StopServer();
  void RestartServer();
  std::string CacheFile(const std::string& id) const;

  std::shared_ptr<CountingIndicator> Indicator();
  std::shared_ptr<GameScreen> Game() const;
  bool ErrorPopupShown() const;
  // The error popup's button, and a tap on its blurred backdrop.
  void PressErrorButton();
  void TapErrorBackdrop();
  // A tap on the middle of a view.
  void TapOn(const Velmo::UI::RectFrame& rect);
  // A tap on the launcher's button: whether it reached it.
  bool TouchReachesTheGrid();
  bool RingTurns() const;
  bool MenuMusicPlays() const;

  std::vector<std::shared_ptr<GameScreen>> games;
  std::shared_ptr<Velmo::UI::TabBarViewController> tabs;
  std::shared_ptr<TestLauncher> launcher;
  std::shared_ptr<Velmo::Sparvo::Drawing> fox, cat;
  Velmo::Audio::AudioClipPlayer* menu = nullptr;
  int fails = 0;

 private:
  TempDir persistent_;
  TempDir served_;
  std::unique_ptr<ContentServer::Server> server_;
  int port_ = 0;
};

}  // namespace Testing::Launcher
