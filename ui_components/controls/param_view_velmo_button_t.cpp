/*
 * Loads the styled button's parameters from asset readers into the public fields of three asset
 * classes. The main class is registered by name during static initialisation, while the bubble and
 * icon assets are reached through its references. Each Read takes its known keys first and ends
 * with RejectUnread, so a new field needs its line before that call.
 */
#include "ui_components/controls/param_view_velmo_button_t.h"

#include "ui/typed_views/alignment_names.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Components {
namespace {

// Matching is exact and case-sensitive; an unknown name gives nullopt, which leaves the response
// to GetEnum.
std::optional<ParamViewVelmoButtonT_Icon::IconPosition> ParseIconPosition(std::string_view name) {
  if (name == "Left") return ParamViewVelmoButtonT_Icon::IconPosition::Left;
  if (name == "Right") return ParamViewVelmoButtonT_Icon::IconPosition::Right;
  return std::nullopt;
}

// The constant exists only so that its initialiser runs the registration while static objects are
// set up.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewVelmoButtonT>("ParamViewVelmoButtonT");
  return true;
}();

}  // namespace

void ParamViewVelmoButtonT_Bullet::Read(const Engine::AssetReader& r) {
  r.Get("SizeRatio", SizeRatio);
  r.RejectUnread();
}

void ParamViewVelmoButtonT_Icon::Read(const Engine::AssetReader& r) {
  Assets::GetSprite(r, "Sprite", Sprite);
  r.GetEnum("Position", Position, ParseIconPosition);
  r.Get("Color", Color);
  r.Get("SizeRatio", SizeRatio);
  r.Get("MarginRatio", MarginRatio);
  r.Get("TextMarginRatio", TextMarginRatio);
  r.RejectUnread();
}

void ParamViewVelmoButtonT::Read(const Engine::AssetReader& r) {
  // The inherited keys are read through the same reader, so this has to happen before RejectUnread
  // below.
  ReadParamView(r);
  Assets::Get(r, "ButtonWidth", ButtonWidth);
  Assets::Get(r, "ButtonHeight", ButtonHeight);
  r.Get("ButtonId", ButtonId);
  r.Get("CustomizeId", CustomizeId);
  r.Get("TextLocKey", TextLocKey);
  r.Get("TextFontStyle", TextFontStyle);
  r.Get("SoundPlayer", SoundPlayer);
  r.Get("OnClickAudioID", OnClickAudioID);
  r.Get("ButtonTextColor", ButtonTextColor);
  r.Get("ButtonTopColor", ButtonTopColor);
  r.Get("ButtonBottomColor", ButtonBottomColor);
  r.Get("GrayedAlpha", GrayedAlpha);
  r.Get("AdaptToTextWidth", AdaptToTextWidth);
  r.GetEnum("Alignment", Alignment, UI::TryParseAlignment);
  // The nested object has a reader of its own and therefore needs its own RejectUnread. Without a
  // "Config" object the header's values stay: text ratio 0.63, margin ratio 0.5 and a 50 by 50
  // touch size.
  if (auto config = r.OptionalObject("Config")) {
    config->Get("TextSizeRatio", Config.TextSizeRatio);
    config->Get("TextHorizontalMarginRatio", Config.TextHorizontalMarginRatio);
    config->Get("MinTouchSize", Config.MinTouchSize);
    config->RejectUnread();
  }
  r.GetReference("Bullet", Bullet);
  r.GetReference("Icon", Icon);
  r.RejectUnread();
}

}  // namespace Velmo::Components
