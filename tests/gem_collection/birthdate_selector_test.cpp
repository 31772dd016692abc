// The birth-date gem picker presented over a root screen on the game clock's 15 March: the
// wheels' start, ticks and fading, the gem of a date, and the circle that fills before the gem
// is reported.
#include <gtest/gtest.h>

#include "engine/core/system_clock.h"
#include "gem_collection/birthdate/birthdate_selector_view_controller.h"
#include "gems/catalogue/gem_db.h"
#include "engine/input/input.h"
#include "tests/data/progression/progression_test_support.h"
#include "tests/shell/tips_popup_fonts.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"

namespace {

using namespace Velmo::Glyptar;

// Keeps each reported id in call order, so comparing the whole list also catches a gem reported
// twice.
struct RecordingLogic : Velmo::Connect::IBirthGemSelectorLogicDelegate {
  std::vector<std::string> selected;
  void OnDateSelected(const std::string& gemId) override { selected.push_back(gemId); }
};

// Both databases set up (the picker asks whether its gem is unlocked), on a 200 x 400 screen.
class BirthdateSelectorTest : public DataTesting::ProgressionTest {
 protected:
  // 400 x 800 pixels at scale 2 give the 200 x 400 screen. The zero local offset makes noon UTC
  // noon on the local clock too, so the date is 15 March whatever zone the machine runs in. The
  // clock must be fixed before Open, since the wheels take their start from it.
  BirthdateSelectorTest() {
    Engine::Device::Current().SetResolution(400, 800);
    Engine::Device::Current().SetScaleFactor(2);
    Engine::SystemClock::SetLocalOffset(Engine::TimeSpan());
    Engine::SystemClock::SetFixed(Engine::DateTime(2027, 3, 15, 12, 0, 0, Engine::DateTimeKind::Utc));
    Testing::Screenshots::InstallFonts("en", [](auto& language) { Testing::Shell::AddTipsStyles("en", language); });
    root = std::make_shared<Testing::RecordingController>(hooks, "root");
    Velmo::UI::UIViewController::SetRootController(root);
  }
  // The clock and its zone are static state that outlives the fixture; left fixed, they would
  // carry 15 March into later tests.
  ~BirthdateSelectorTest() override {
    Engine::SystemClock::UseRealClock();
    Engine::SystemClock::UseProcessZone();
  }
  // Sixty frames let the presentation finish before a test touches anything. The returned view is
  // reached through the picker member, which must stay set while the reference is used.
  BirthdateSelectorView& Open() {
    picker = BirthdateSelectorViewController::PresentOver(*root, &logic);
    Frames(60);
    return *picker->View();
  }
  int Logged(const std::string& text) const {
    int n = 0;
    for (const auto& entry : log.Entries())
      if (entry.message.find(text) != std::string::npos) ++n;
    return n;
  }
  // Sounds are observed through the log. The quotes are part of the searched text, so a longer
  // name that merely starts the same way isn't counted.
  int Ticks() const { return Logged("\"TickOn\""); }
  static Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Press(Engine::Vector2 pixels) {
    Engine::Input::Current().Press(1, pixels);
    Frame();
  }
  void Move(Engine::Vector2 pixels) {
    Engine::Input::Current().Move(1, pixels);
    Frame();
  }
  void Release(Engine::Vector2 pixels) {
    Engine::Input::Current().Release(1, pixels);
    Frame();
  }
  void Tap(Engine::Vector2 pixels) {
    Press(pixels);
    Release(pixels);
  }
  // Moves in six equal steps with a frame after each, so the wheel sees a continuous drag and not
  // one jump. With dx = -300 each step is 50 pixels to the left.
  void Drag(const Velmo::UI::RectFrame& wheel, float dx) {
    const Engine::Vector2 from = Centre(wheel);
    Press(from);
    for (int i = 1; i <= 6; ++i) Move({from.x + dx * static_cast<float>(i) / 6, from.y});
    Release({from.x + dx, from.y});
  }

  Testing::HookLog hooks;
  std::shared_ptr<Testing::RecordingController> root;
  std::shared_ptr<BirthdateSelectorViewController> picker;
  RecordingLogic logic;
};

TEST_F(BirthdateSelectorTest, OpensOnTheGameClocksTodayWithoutATickAndTicksOnceTheWheelIsDragged) {
  BirthdateSelectorView& view = Open();
  EXPECT_EQ(view.dayContainer->GetDay(), 15);
  EXPECT_EQ(view.monthContainer->GetMonth(), 3);
  const auto* centre = view.monthContainer->_monthDirectionnalSnapWheel->ClosestItem();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->GetGameObject().GetComponent<ItemMonth>()->label->Text(), "March");
  EXPECT_EQ(Ticks(), 0);

  Drag(view.dayContainer->dayDirectionnalSnapWheel->RectFrame(), -300);  // about two items each way of 70 x 2 px
  Frames(120);
  EXPECT_NE(view.dayContainer->GetDay(), 15);
  EXPECT_GT(Ticks(), 0);
}

TEST_F(BirthdateSelectorTest, TheCentreItemIsOpaqueAndTheTextsFadeToFourTenthsHalfAWheelAway) {
  BirthdateSelectorView& view = Open();
  auto& wheel = *view.dayContainer->dayDirectionnalSnapWheel;
  // Four items wide: the items two steps from the centre stand at half the wheel's width.
  Velmo::UI::Extensions::SetWidth(Engine::UI::RequireRectTransform(view.dayContainer->GetGameObject()),
                                  4 * wheel.ItemPitch());
  // The fade depends on the wheel's width, so a frame must pass after the resize before the alphas
  // are read.
  Frame();
  struct Case {
    int offset;  // items from the centre
    float alpha;
  };
  // The alpha falls evenly from 1 at the centre to 0.4 at half the width. Half of four items is
  // two, so one step away gives 1 - 0.6 / 2 = 0.7.
  for (const Case& c : {Case{0, 1}, Case{1, 0.7f}, Case{-1, 0.7f}, Case{2, 0.4f}, Case{-2, 0.4f}}) {
    // Day 15 has index 14. Adding the item count before the modulo keeps the index in range for
    // negative offsets and wraps it round the ends: offset -2 gives index 12, the 13th.
    const int index = (15 - 1 + c.offset + wheel.ItemCount()) % wheel.ItemCount();
    const auto* item = wheel.ItemAt(index)->GetGameObject().GetComponent<ItemDay>();
    EXPECT_NEAR(item->label->Color().a, c.alpha, 1e-4f) << c.offset;
  }
}

TEST_F(BirthdateSelectorTest, TheTwentyNinthOfFebruaryFindsItsGemAndADayWithoutGemIsLogged) {
  const Velmo::Gems::GemInfos* expected = nullptr;
  for (const auto* gem : Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo))
    if (gem->birthday.Month() == 2 && gem->birthday.Day() == 29) {
      expected = gem;
      break;
    }
  ASSERT_NE(expected, nullptr) << "the sample catalogue has a gem born on 29 February";
  BirthdateSelectorViewController selector;
  EXPECT_TRUE(selector.TryComputeBirthdateGemInfosFromDate(29, 2));
  EXPECT_EQ(selector.BirthdateGemInfos(), expected);
  // April has 30 days, so the lookup fails. A failed lookup must also clear the gem found just
  // before, or a caller could go on with the gem of the previous date.
  EXPECT_FALSE(selector.TryComputeBirthdateGemInfosFromDate(31, 4));
  EXPECT_EQ(selector.BirthdateGemInfos(), nullptr);
  EXPECT_EQ(Logged("*** Error : no gem correponding to 31/4 ***"), 1);
}

// The account profile opens it from the account screens' layer: it must draw over them.
TEST_F(BirthdateSelectorTest, ThePickerDrawsOnItsPresentersLayer) {
  root->SetSortingLayerName("GAME_UI_FRONT");
  Open();
  EXPECT_EQ(picker->SortingLayerName(), "GAME_UI_FRONT");
}

TEST_F(BirthdateSelectorTest, AValidatedDateFillsTheCircleForTwoSecondsThenReportsItsGem) {
  BirthdateSelectorView& view = Open();
  view.dayContainer->SetSelectedDay(29);
  view.monthContainer->SetSelectedMonth(2);
  Frame();
  // This lookup takes the month first, while TryComputeBirthdateGemInfosFromDate takes the day
  // first.
  const std::string expected = BirthdateSelectorViewController::GetBirthdateGemAt(2, 29)->key;
  Tap(Centre(view.validateButton->GetRectFrame()));
  EXPECT_TRUE(view.IsFillingCircle());
  Frames(30);
  const float half = view.FillingValue();
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 0.5f);  // eased in
  // If this tap restarted the fill, the 100 frames left, about 1.7 s, would be too few to end it
  // and the checks below would fail.
  Tap(Centre(view.validateButton->GetRectFrame()));  // ignored while filling
  // With the 30 frames before and the two of the tap, this reaches frame 92, about 1.5 s, still
  // short of two seconds. The next 40 frames reach 2.2 s, past the end.
  Frames(60);
  EXPECT_TRUE(logic.selected.empty());
  Frames(40);
  EXPECT_FALSE(view.IsFillingCircle()) << view.FillingValue();
  EXPECT_EQ(logic.selected, std::vector<std::string>{expected});
  EXPECT_FALSE(view.IsFillingCircle());
  EXPECT_FLOAT_EQ(view.fillingCircleImage->FillAmount(), 1);
}

TEST_F(BirthdateSelectorTest, DraggingAWheelDuringTheFillStopsItAndReportsNothing) {
  BirthdateSelectorView& view = Open();
  Tap(Centre(view.validateButton->GetRectFrame()));
  ASSERT_TRUE(view.IsFillingCircle()) << "15 March has a gem";
  Frames(20);
  Drag(view.monthContainer->_monthDirectionnalSnapWheel->RectFrame(), -200);
  EXPECT_FALSE(view.IsFillingCircle());
  // A stopped fill puts the circle back to full, the same look as after a completed one, so the
  // amount alone doesn't tell the two apart.
  EXPECT_FLOAT_EQ(view.fillingCircleImage->FillAmount(), 1);
  // Three seconds exceed the whole fill, so a report that was only delayed would show up here.
  Frames(180);
  EXPECT_TRUE(logic.selected.empty());
}

}  // namespace
