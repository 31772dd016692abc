// The shell popups' container: over the whole view on phones, a card of the configured size
// on tablets; and the tips the tips popup lists, with their captions in both languages.
#include "shell/popups/popup_container_on_phone_view.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "foundation/config/layout_facade.h"
#include "shell/popups/tips_data.h"
#include "tests/ui_components/component_test.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::PopupContainerOnPhoneView;
using Velmo::UI::Extensions;
using DeviceType = Velmo::Utility::DeviceUtility::Device;
using Orientation = Velmo::Utility::DeviceUtility::DeviceOrientation;

// Lays out the popup container on a phone and on a tablet and measures the result, then checks
// that the tips and their title have captions in both languages. Make sets the device and the
// layout configuration to the same kind before it builds the view, because the layout depends on
// them.
class PopupContainerTest : public Testing::ComponentTest {
 protected:
  PopupContainerOnPhoneView& Make(Engine::DeviceKind kind) {
    Engine::Device::Current().SetKind(kind);
    Velmo::Sparvo::Facade::configIndex().Init(kind == Engine::DeviceKind::Tablet ? DeviceType::PAD : DeviceType::PHONE,
                                              Orientation::PORTRAIT);
    auto& object = Engine::UI::CreateUIObject("PopupContainer");
    auto& view = object.AddComponent<PopupContainerOnPhoneView>();
    auto& container = Engine::UI::CreateUIObject("Container");
    auto& rect = Engine::UI::RequireRectTransform(container);
    rect.SetParent(&object.GetTransform(), false);
    // A size that neither test expects, so a layout that left the container alone would fail.
    rect.SetSizeDelta({100, 100});
    view._containerRectFrame = &rect;
    // The view's size is the 200 that the tablet's width is worked out from.
    Place(view, {200, 400});
    view.SetLayout();
    return view;
  }
};

TEST_F(PopupContainerTest, OnAPhoneTheContainerCoversTheView) {
  auto& view = Make(Engine::DeviceKind::Phone);
  EXPECT_EQ(Extensions::Size(*view.ContainerRectFrame()), (Engine::Vector2{200, 400}));
}

TEST_F(PopupContainerTest, OnATabletTheContainerIsACardOfTheConfiguredSize) {
  auto& view = Make(Engine::DeviceKind::Tablet);
  const auto& config = Velmo::Sparvo::Facade::mainConfig();
  const auto& type = typeid(PopupContainerOnPhoneView);
  // The card takes its share of the view's width up to a maximum; the height follows from that
  // width, not from the view's.
  const float width = std::min(config.popupMaxWidth(type), 200 * config.popupRelativeWidth(type));
  EXPECT_NEAR(Extensions::Width(*view.ContainerRectFrame()), width, 1e-3f);
  EXPECT_NEAR(Extensions::Height(*view.ContainerRectFrame()), width * config.popupWidthHeightRatio(type), 1e-3f);
  // Makes sure that the configuration yields a real card, narrower than the view, and not the
  // phone's layout again.
  EXPECT_LT(width, 200);
}

TEST(TipsDataTest, EveryTipHasItsCaptionInBothLanguages) {
  // The packaged path is shared by the whole process, so it is put back at the end.
  Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
  for (const char* language : {"en", "zh-CN"}) {
    const auto table = Engine::Json::Parse(*Engine::Resources::LoadText(std::string("LocalisationTextResources/") + language));
    EXPECT_TRUE(table.contains(std::string(Velmo::Sparvo::TipsTitleLocKey))) << language;
    for (const auto& tip : Velmo::Sparvo::GameplayTips) {
      // An absent caption and an empty one are told apart: the first ends the test, the second is
      // recorded.
      const auto* text = Engine::Json::Find(table, tip.TitleLocKey);
      ASSERT_NE(text, nullptr) << language << " " << tip.TitleLocKey;
      EXPECT_FALSE(text->get<std::string>().empty());
    }
  }
  Engine::Paths::Reset();
}

}  // namespace
