/*
 * Fills the game screen's parameter object from its asset, walking the top-level keys and one
 * nested object for the board and for each mode. A nested object that is absent leaves its config
 * with the values it already had. Each object is closed with RejectUnread once its last key has
 * been read, so a key added to the asset needs a matching read here, placed before that call.
 * Small helpers hold the key groups that several configs share.
 */
#include "game_screen/controller/game_view_controller_params.h"

namespace Velmo::Sparvo {
namespace {

using Engine::AssetReader;

// Closes the object itself, since no caller reads further keys from it. A new field must be read
// above RejectUnread.
void ReadShopItemConfig(const AssetReader& r, Gameplay::Sparvo::ShopItemConfig& c) {
  r.Get("IndicatorFontStyle", c.IndicatorFontStyle);
  r.Get("IndicatorsColor", c.IndicatorsColor);
  r.Get("EnableGemShadow", c.EnableGemShadow);
  r.Get("UseDots", c.UseDots);
  r.Get("EmbossVariant", c.EmbossVariant);
  r.RejectUnread();
}

// The fields every by-numbers look shares; the caller reads its own and rejects the rest.
void ReadByNumbersConfig(const AssetReader& r, Gameplay::Sparvo::ByNumbersMode::Config& c) {
  // The nested item is closed by its own helper, but r stays open here so that the caller can go
  // on reading from it.
  if (auto item = r.OptionalObject("ShopItemConfig")) ReadShopItemConfig(*item, c.ShopItemConfig);
  r.Get("EmbossNumberColor", c.EmbossNumberColor);
}

// Two levels are closed separately: the slot object inside its own block, and the board object
// after its last key.
void ReadBoardViewConfig(const AssetReader& r, Gameplay::Sparvo::BoardView::Config& c) {
  if (auto slot = r.OptionalObject("BoardSlotConfig")) {
    slot->Get("FontStyle", c.BoardSlotConfig.FontStyle);
    slot->Get("SelectedFontStyle", c.BoardSlotConfig.SelectedFontStyle);
    slot->Get("SelectionOverlayColor", c.BoardSlotConfig.SelectionOverlayColor);
    slot->RejectUnread();
  }
  r.Get("EmbossVariant", c.EmbossVariant);
  r.Get("EnableGemShadow", c.EnableGemShadow);
  r.RejectUnread();
}

// Runs readOwn only when the key is present, then closes the object. A readOwn must therefore read
// each key its mode accepts and need not call RejectUnread on the object it is given.
template <class Config, class ReadOwn>
void ReadObject(const AssetReader& r, std::string_view key, Config& config, ReadOwn readOwn) {
  if (auto object = r.OptionalObject(key)) {
    readOwn(*object, config);
    object->RejectUnread();
  }
}

}  // namespace

// The base class reads its keys from the same reader first, so the closing RejectUnread counts
// them as read.
void GameViewControllerParams::Read(const AssetReader& r) {
  ReadParamController(r);
  r.Get("CustomizeId", CustomizeId);
  if (auto board = r.OptionalObject("BoardViewConfig")) ReadBoardViewConfig(*board, BoardViewConfig);
  // Reads the same two keys as ReadByNumbersConfig without calling it, so a key added to that
  // helper does not reach this mode.
  ReadObject(r, "NumberColoringModeConfig", NumberColoringModeConfig, [](const AssetReader& o, auto& c) {
    if (auto item = o.OptionalObject("ShopItemConfig")) ReadShopItemConfig(*item, c.ShopItemConfig);
    o.Get("EmbossNumberColor", c.EmbossNumberColor);
  });
  // This mode reads no EmbossNumberColor, so that key is left unread and falls to RejectUnread if
  // the asset has it here.
  ReadObject(r, "CustomFreeModeConfig", CustomFreeModeConfig, [](const AssetReader& o, auto& c) {
    if (auto item = o.OptionalObject("ShopItemConfig")) ReadShopItemConfig(*item, c.ShopItemConfig);
    o.Get("GreetingMessageTextFontStyle", c.GreetingMessageTextFontStyle);
    o.Get("GreetingMessageTextColor", c.GreetingMessageTextColor);
    o.Get("GreetingMessageBackgroundBlurColor", c.GreetingMessageBackgroundBlurColor);
  });
  // The shared helper leaves the object open, which lets the six message keys be read from the
  // same level.
  ReadObject(r, "TutorialModeConfig", TutorialModeConfig, [](const AssetReader& o, auto& c) {
    ReadByNumbersConfig(o, c);
    o.Get("WelcomeMessageTextFontStyle", c.WelcomeMessageTextFontStyle);
    o.Get("WelcomeMessageTextColor", c.WelcomeMessageTextColor);
    o.Get("WelcomeMessageBackgroundBlurColor", c.WelcomeMessageBackgroundBlurColor);
    o.Get("GameEndMessageTextFontStyle", c.GameEndMessageTextFontStyle);
    o.Get("GameEndMessageTextColor", c.GameEndMessageTextColor);
    o.Get("GameEndMessageBackgroundBlurColor", c.GameEndMessageBackgroundBlurColor);
  });
  ReadObject(r, "ByNumbersModeConfig", ByNumbersModeConfig, [](const AssetReader& o, auto& c) {
    ReadByNumbersConfig(o, c);
    o.Get("MagicGemMessageTextFontStyle", c.MagicGemMessageTextFontStyle);
    o.Get("MagicGemMessageTextColor", c.MagicGemMessageTextColor);
    o.Get("MagicGemMessageBackgroundBlurColor", c.MagicGemMessageBackgroundBlurColor);
  });
  r.Get("SymbolismMessageTextFontStyle", SymbolismMessageTextFontStyle);
  r.Get("SymbolismMessageTextColor", SymbolismMessageTextColor);
  r.Get("SymbolismMessageBackgroundBlurColor", SymbolismMessageBackgroundBlurColor);
  r.Get("CompleteViewColor", CompleteViewColor);
  r.Get("BoardViewColor", BoardViewColor);
  r.Get("SparvoBackgroundViewTemplate", SparvoBackgroundViewTemplate);
  // Views come as a template name and a parameter reference. The name has a default in the header,
  // while the pointer stays null until it is set here.
  r.GetReference("SparvoBackgroundViewParam", SparvoBackgroundViewParam);
  r.Get("SparvoShopViewTemplate", SparvoShopViewTemplate);
  r.GetReference("SparvoShopViewParam", SparvoShopViewParam);
  r.Get("HowToPlayViewTemplate", HowToPlayViewTemplate);
  r.GetReference("HowToPlayViewParam", HowToPlayViewParam);
  r.Get("ClosableAdBannerBackgroundTemplate", ClosableAdBannerBackgroundTemplate);
  r.GetReference("ParamViewClosableAdBannerBackground", ParamViewClosableAdBannerBackground);
  // GetEnum is handed the parser of the field's own enum: positions use the UI one, easings the
  // engine's.
  r.GetEnum("AdBannerShowedPosition", AdBannerShowedPosition, UI::TryParseUIAnimationPosition);
  r.GetEnum("AdBannerHiddenPosition", AdBannerHiddenPosition, UI::TryParseUIAnimationPosition);
  r.Get("AdBannerAppearDuration", AdBannerAppearDuration);
  r.GetEnum("AdBannerAppearEase", AdBannerAppearEase, Engine::TryParseEase);
  r.Get("AdBannerDisappearDuration", AdBannerDisappearDuration);
  r.GetEnum("AdBannerDisappearEase", AdBannerDisappearEase, Engine::TryParseEase);
  // Must stay last, as a key read after it would already have counted as unread.
  r.RejectUnread();
}

}  // namespace Velmo::Sparvo
