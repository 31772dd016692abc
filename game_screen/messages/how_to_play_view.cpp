/*
 * Puts a tips button on the game screen and passes its taps to the events handler. Static objects
 * register the view's template and its parameter type at start-up, so both can be made by name.
 * The template creates the button image without a sprite; Init then gives it the themed icon and
 * the tap action, and SetLayout places it. Init and SetLayout need the image reference that the
 * template sets.
 */
#include "game_screen/messages/how_to_play_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "game_screen/complete/complete_sprites.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

constexpr float kButtonSize = 56;

// Root (fills the screen, takes no touches) > Button (the icon, bottom right).
const Engine::TemplateRegistration kTemplate("HowToPlayView", [](Engine::GameObject& root) {
  using namespace Velmo::Components::TemplateBuilding;
  CompleteSprites::Register();
  Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<HowToPlayView>();
  auto& button = At(root.GetTransform(), "HowToPlayButton", {1, 0}, {kButtonSize, kButtonSize});
  view._howToPlayButton = &AddImage(button.GetGameObject(), nullptr, Engine::Color::White(), true);
  view._howToPlayButton->SetRaycastTarget(true);
});

// Exists only for the side effect of its initialiser; the value itself carries no information.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<HowToPlayViewParam>("HowToPlayViewParam");
  return true;
}();

}  // namespace

void HowToPlayViewParam::Read(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  // Repeated from the template because nothing here fixes whether the asset is read or the
  // template built first, and the icon lookup below needs the sprites.
  CompleteSprites::Register();
  Velmo::Components::Assets::GetSprite(r, "Icon", Icon);
  r.RejectUnread();
}

void HowToPlayView::Init() {
  UI::UIView::Init();
  const HowToPlayViewParam& p = *Params();
  _howToPlayButton->SetSprite(UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Icon, "icon"));
  UI::Extensions::AddActionOnEventTrigger(
      *_howToPlayButton,
      [this](Engine::UI::BaseEventData&) {
        AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1);
        // Without a handler the tap still plays its sound and does nothing more.
        if (IHowToPlayViewEvents* handler = EventsHandler()) handler->TipsButtonPressed();
      },
      Engine::UI::EventKind::PointerClick);
}

void HowToPlayView::SetLayout() {
  UI::UIView::SetLayout();
  UI::RectFrame& button = UI::Extensions::GetRectFrame(*_howToPlayButton);
  // The larger value wins: a bottom inset of 34 gives 34, and an inset of 0 gives the margin of
  // 20.
  UI::Extensions::MoveToBottomMargin(button, std::max(kMargin, Utility::DeviceUtility::SafeAreaInset().bottom));
  UI::Extensions::MoveToRightMargin(button, kMargin);
}

void HowToPlayView::Show() { GetGameObject().SetActive(true); }

void HowToPlayView::Hide() { GetGameObject().SetActive(false); }

}  // namespace Velmo::Sparvo
