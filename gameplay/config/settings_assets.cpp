/*
 * Fills the settings objects from an asset reader, key by key. Each Read names its keys explicitly
 * and finishes with RejectUnread, so a new setting needs its own line before that call.
 * SparvoGameplayConfig also descends into optional sections, each with a reader of its own.
 */
#include "gameplay/config/settings_assets.h"

namespace Velmo::Gameplay::Sparvo {

namespace {

// Hands the reader the parser that turns an ease's name into its value, so the ease fields of
// top-level objects and nested sections are converted alike.
void GetEase(const Engine::AssetReader& reader, std::string_view key, Engine::Ease& field) {
  reader.GetEnum(key, field, Engine::TryParseEase);
}

}  // namespace

void BoardConfig::Read(const Engine::AssetReader& r) {
  r.Get("gemFocusDuration", gemFocusDuration);
  GetEase(r, "gemFocusEase", gemFocusEase);
  r.Get("gemFocusScaleRatio", gemFocusScaleRatio);
  r.Get("slotFadeDuration", slotFadeDuration);
  GetEase(r, "slotFadeEase", slotFadeEase);
  r.Get("defaultTouchRadius", defaultTouchRadius);
  r.RejectUnread();
}

void SparvoGameplayConfig::Read(const Engine::AssetReader& r) {
  // An absent section skips its block and its members keep the values they had: in a new asset,
  // itemClick stays "ClickGem".
  if (auto audio = r.OptionalObject("audioEvents")) {
    audio->Get("itemClick", audioEvents.itemClick);
    audio->Get("gemShopClick", audioEvents.gemShopClick);
    audio->Get("paintSound", audioEvents.paintSound);
    audio->Get("nextStep", audioEvents.nextStep);
    // The section is checked through its own reader, after its last key; the closing check on r is
    // a separate call.
    audio->RejectUnread();
  }
  if (auto layers = r.OptionalObject("sortingLayers")) {
    layers->Get("board", sortingLayers.board);
    layers->Get("back", sortingLayers.back);
    layers->Get("ui", sortingLayers.ui);
    layers->Get("front", sortingLayers.front);
    layers->Get("vfx", sortingLayers.vfx);
    layers->RejectUnread();
  }
  if (auto v = r.OptionalObject("viewport")) {
    v->Get("resetDuration", viewport.resetDuration);
    // The helper takes a reference, so the optional section is dereferenced; passing r would look
    // for the key at the top level.
    GetEase(*v, "resetEase", viewport.resetEase);
    v->Get("decelerationDuration", viewport.decelerationDuration);
    GetEase(*v, "decelerationEase", viewport.decelerationEase);
    v->Get("minScale", viewport.minScale);
    v->Get("interactionMinScale", viewport.interactionMinScale);
    v->Get("interactionMaxScale", viewport.interactionMaxScale);
    v->RejectUnread();
  }
  if (auto t = r.OptionalObject("templates")) {
    t->Get("boardSlot", templates.boardSlot);
    t->Get("boardSlotNumber", templates.boardSlotNumber);
    t->Get("boardSlotSelectionOverlay", templates.boardSlotSelectionOverlay);
    t->Get("shopItem", templates.shopItem);
    t->RejectUnread();
  }
  // Read from the top level. Unlike the names in the sections, this field starts empty, so there
  // is no built-in name to fall back on.
  r.GetName("spriteMaskSprite", spriteMaskSprite, "sprite");
  r.RejectUnread();
}

void PaintEngineConfig::Read(const Engine::AssetReader& r) {
  r.Get("gemToShopDuration", gemToShopDuration);
  GetEase(r, "gemToShopEase", gemToShopEase);
  r.Get("gemMoveDuration", gemMoveDuration);
  GetEase(r, "gemMoveEasing", gemMoveEasing);
  // Rotation has an ease but no duration key of its own.
  GetEase(r, "gemRotateEasing", gemRotateEasing);
  r.Get("influencePointOffset", influencePointOffset);
  r.Get("bezierOffsetMax", bezierOffsetMax);
  r.Get("gemBufferMaxDuration", gemBufferMaxDuration);
  r.Get("autoFillDurationPerGem", autoFillDurationPerGem);
  r.Get("autoFillMaxDuration", autoFillMaxDuration);
  GetEase(r, "autoFillEase", autoFillEase);
  r.RejectUnread();
}

void ShopConfig::Read(const Engine::AssetReader& r) {
  r.Get("height", height);
  r.Get("itemSize", itemSize);
  r.Get("itemGap", itemGap);
  r.Get("categoryGap", categoryGap);
  r.Get("itemAddDuration", itemAddDuration);
  GetEase(r, "itemAddEase", itemAddEase);
  r.Get("itemAddFocusInterval", itemAddFocusInterval);
  r.Get("newItemFocusDuration", newItemFocusDuration);
  GetEase(r, "newItemFocusEase", newItemFocusEase);
  r.Get("itemFocusDuration", itemFocusDuration);
  GetEase(r, "itemFocusEase", itemFocusEase);
  r.Get("presentationScrollSpeed", presentationScrollSpeed);
  r.RejectUnread();
}

}  // namespace Velmo::Gameplay::Sparvo
