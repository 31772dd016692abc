/*
 * Drives popups through show and hide animations set by named entries of a parameter bank, and
 * checks position, alpha, logged sounds and callbacks at chosen frames. The fixture points the
 * packaged folder at the content directory, a test loads the bank from there, and only then makes
 * a Popup. Frames advances time by 1/60 s a frame, so the default 0.4 s show takes 24 frames and
 * the 0.3 s hide 18; the checks step just past those ends.
 */
#include "ui/typed_views/controller_t.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/io/paths.h"
#include "engine/tween/easing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/typed_views/param_controller_bank.h"

namespace TypedViewTesting {
namespace {

using Engine::Vector3;
using Velmo::UI::ControllerT;
using Velmo::UI::ParamController;
using Velmo::UI::ParamControllerBank;
using Velmo::UI::UIAnimationExtension;
using Velmo::UI::UIAnimationPosition;

class Popup : public ControllerT<ParamController> {
 public:
  // The bank must be loaded first: the entry is looked up during construction, and a name the bank
  // lacks throws KeyNotFoundError.
  explicit Popup(const std::string& name = "ParamControllerDefault") : ControllerT(name) {}
  void ViewDidAppear() override { ++appeared; }
  int appeared = 0;
};

// The shipped content's packaged folder, and the bank loaded from it.
class ParamControllerTest : public Testing::UITest {
 protected:
  // The old folder is saved in the initialiser list, before the body replaces it, so the
  // destructor can put it back for the tests that follow.
  ParamControllerTest() : previousPackaged_(Engine::Paths::Packaged()) {
    Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
  }
  ~ParamControllerTest() override { Engine::Paths::SetPackaged(previousPackaged_); }

  // Compares the length of the difference, not the axes one by one: an offset of (0.04, 0.04, 0)
  // is about 0.057 long and fails, though both axes are under 0.05.
  static bool Near(Vector3 a, Vector3 b) { return (a - b).Magnitude() < 0.05f; }
  // Sounds are observed through the log. The quotes are part of the search, so an id does not
  // match inside a longer one.
  bool Played(const std::string& id) const { return log.Contains("\"" + id + "\""); }

 private:
  std::string previousPackaged_;
};

TEST_F(ParamControllerTest, TheShippedBankNamesItsEntriesAndTheDefaultsAreTheConstructorsOwn) {
  ParamControllerBank::LoadUIControllerParamBank();
  ASSERT_NE(ParamControllerBank::Instance(), nullptr);
  const ParamController defaults;
  auto entry = ParamControllerBank::GetParamController<ParamController>("ParamControllerDefault");
  EXPECT_EQ(entry->AppearFrom, defaults.AppearFrom);
  EXPECT_EQ(entry->AppearTo, defaults.AppearTo);
  EXPECT_EQ(entry->AppearDuration, defaults.AppearDuration);
  EXPECT_EQ(entry->AppearEase, defaults.AppearEase);
  EXPECT_EQ(entry->AppearSoundId, "PopupOn");
  EXPECT_EQ(entry->DisappearTo, defaults.DisappearTo);
  EXPECT_EQ(entry->DisappearDuration, defaults.DisappearDuration);
  EXPECT_EQ(entry->DisappearEase, defaults.DisappearEase);
  EXPECT_EQ(entry->DisappearSoundId, "PopupOff");
  // ("ParamControllerMessagePopup" and "GameViewControllerParams" are authored for their screens'
  // own parameter types, which add their fields.)
  EXPECT_NE(ParamControllerBank::GetParamController<ParamController>("ParamControllerFade"), nullptr);
  EXPECT_TRUE(ParamControllerBank::GetParamController<ParamController>("ParamControllerFade")->AppearInFade);
  EXPECT_THROW(ParamControllerBank::GetParamController<ParamController>("Missing"), Velmo::UI::KeyNotFoundError);
  EXPECT_THROW(Popup("Missing"), Velmo::UI::KeyNotFoundError);
}

// Entries go by the last part of their path, so "Popups/Same" and "Screens/Same" are two files
// with one name. The second is the one reported, as index 1 counted from zero.
TEST_F(ParamControllerTest, ABankThatNamesAnEntryTwiceIsRefusedNamingIt) {
  Testing::TempDir packaged;
  Engine::Paths::SetPackaged(packaged.Path());
  auto write = [&](const std::string& name, const std::string& text) {
    const auto path = packaged.Path() / "Resources" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the bank reads it.
    std::ofstream(path) << text;
  };
  write("Popups/Same", "{}");
  write("Screens/Same", "{}");
  write("ParamControllerBank", R"({"_params": ["Popups/Same", "Screens/Same"]})");
  try {
    ParamControllerBank::LoadUIControllerParamBank();
    FAIL() << "a duplicate name was accepted";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.Asset(), "ParamControllerBank");
    EXPECT_EQ(e.Key(), "_params[1]");
    EXPECT_NE(std::string(e.what()).find("duplicate name 'Same'"), std::string::npos) << e.what();
  }
  // A refused load leaves no bank at all, not one holding the entries read before the clash.
  EXPECT_EQ(ParamControllerBank::Instance(), nullptr);
  write("ParamControllerBank", R"({"_params": ["Popups/Same", "Popups/Gone"]})");
  EXPECT_THROW(ParamControllerBank::LoadUIControllerParamBank(), Engine::AssetError);
}

TEST_F(ParamControllerTest, TheDefaultEntryMovesTheViewUpFromBelowWithASoundAndBackDown) {
  ParamControllerBank::LoadUIControllerParamBank();
  auto popup = std::make_shared<Popup>();
  EXPECT_FLOAT_EQ(popup->ShowAnimationDuration(), 0.4f);
  EXPECT_FLOAT_EQ(popup->HideAnimationDuration(), 0.3f);
  Velmo::UI::RectFrame& rect = popup->MainView().RectFrame();
  // Both ends are taken as values before the animation starts, since rect refers to the live frame
  // that it moves.
  const Vector3 below = UIAnimationExtension::GetWorldPositionFor(rect, UIAnimationPosition::OffscreenBottom);
  const Vector3 middle = UIAnimationExtension::GetWorldPositionFor(rect, UIAnimationPosition::Middle);

  int shown = 0;
  popup->ParamsShowAnimation([&] { ++shown; });
  EXPECT_TRUE(Near(rect.Position(), below));  // at the start at once
  Frames(12);                                  // 0.2 s: half way in time, past the middle in place (OutBack)
  const float k = Engine::Easing::OutBack(0.5f);
  EXPECT_TRUE(Near(rect.Position(), below + (middle - below) * k));
  EXPECT_TRUE(Played("PopupOn"));
  EXPECT_FALSE(Played("PopupOff"));
  // This makes 25 frames, about 0.417 s, one more than 0.4 s takes, so the end position and the
  // single callback are both due.
  Frames(13);
  EXPECT_TRUE(Near(rect.Position(), middle));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(popup->MainView().CanvasGroup().Alpha(), 1);  // no fade

  int hidden = 0;
  popup->ParamsHideAnimation([&] { ++hidden; });
  Frames(19);
  EXPECT_TRUE(Near(rect.Position(), below));
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(Played("PopupOff"));
}

TEST_F(ParamControllerTest, AContainerWithACanvasMovesAloneWhileTheMainViewFades) {
  ParamControllerBank::LoadUIControllerParamBank();
  auto popup = std::make_shared<Popup>();
  Velmo::UI::UIBackgroundView& main = popup->MainView();
  auto& content = MakeRect(main.RectFrame(), "content", {100, 100});
  content.SetAsFirstSibling();
  auto& container = MakeRect(content, "ShowHideAnimationContainer", {80, 80});
  const Vector3 mainAt = main.RectFrame().Position();

  // Without a canvas the whole main view moves, with an information line.
  auto target = popup->GetShowHideAnimationRectFrame();
  EXPECT_EQ(target.rectFrame, &main.RectFrame());
  EXPECT_FALSE(target.container);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                           "For this to work the Container must have a Canvas otherwise the framework crash"));

  container.GetGameObject().AddComponent<Engine::UI::Canvas>();
  auto& group = container.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // The target is a value worked out from the components present at the call, so it is asked for
  // again; the Canvas added since then switches it from the main view to the container.
  target = popup->GetShowHideAnimationRectFrame();
  EXPECT_EQ(target.rectFrame, &container);
  EXPECT_EQ(target.canvasGroup, &group);
  ASSERT_TRUE(target.container);

  popup->ParamsShowAnimation(nullptr);
  // The main view turns transparent at the call, before any frame has run. At half time OutQuad
  // then gives 1 - 0.5 * 0.5 = 0.75, ahead of a linear fade.
  EXPECT_EQ(main.CanvasGroup().Alpha(), 0);
  Frames(12);
  EXPECT_NEAR(main.CanvasGroup().Alpha(), Engine::Easing::OutQuad(0.5f), 0.02f);  // the default ease
  Frames(13);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 1);
  EXPECT_TRUE(Near(container.Position(), UIAnimationExtension::GetWorldPositionFor(container, UIAnimationPosition::Middle)));
  EXPECT_TRUE(Near(main.RectFrame().Position(), mainAt));
  EXPECT_EQ(group.Alpha(), 1);  // the container itself does not fade without AppearInFade

  popup->ParamsHideAnimation(nullptr);
  Frames(19);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 0);
}

TEST_F(ParamControllerTest, AFadingEntryFadesTheViewInPlace) {
  ParamControllerBank::LoadUIControllerParamBank();
  auto popup = std::make_shared<Popup>("ParamControllerFade");
  Velmo::UI::UIBackgroundView& main = popup->MainView();
  const Vector3 at = UIAnimationExtension::GetWorldPositionFor(main.RectFrame(), UIAnimationPosition::Middle);
  popup->ParamsShowAnimation(nullptr);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 0);
  // 16 frames are about 0.267 s and the 13 below about 0.217 s, both shorter than the default
  // entry's times, so finishing here shows that the durations come from this entry.
  Frames(16);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 1);
  EXPECT_TRUE(Near(main.RectFrame().Position(), at));
  popup->ParamsHideAnimation(nullptr);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 1);  // a fade-out leaves from where the alpha stands
  Frames(13);
  EXPECT_EQ(main.CanvasGroup().Alpha(), 0);
  EXPECT_FALSE(Played("PopupOn"));
}

TEST_F(ParamControllerTest, PresentingAndDismissingRunTheEntrysAnimations) {
  ParamControllerBank::LoadUIControllerParamBank();
  auto root = std::make_shared<Velmo::UI::UIViewController>();
  Velmo::UI::UIViewController::SetRootController(root);
  auto popup = std::make_shared<Popup>();
  bool presented = false;
  // The callback waits for the animation: at frame 20 (0.333 s) it is still due, at frame 26
  // (0.433 s) it has run and the appearance has been counted once.
  root->Present(popup, true, [&] { presented = true; });
  Frames(20);
  EXPECT_FALSE(presented);
  Frames(6);
  EXPECT_TRUE(presented);
  EXPECT_EQ(popup->appeared, 1);
  EXPECT_TRUE(Played("PopupOn"));
  bool dismissed = false;
  popup->Dismiss(true, [&] { dismissed = true; });
  Frames(20);
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(Played("PopupOff"));
  // Dismissing does more than hide: after these frames the view is unloaded too.
  EXPECT_FALSE(popup->IsViewLoaded());
}

}  // namespace
}  // namespace TypedViewTesting
