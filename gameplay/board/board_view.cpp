/*
 * Builds a playable board from a drawing model and keeps track of which gem sits on which slot.
 * LoadBoard sizes the board, makes one view per slot and starts the index build; saved gems then
 * come in through ApplyProgress, and new ones through CreatePair followed by AddPair. Pairs, keyed
 * by slot index, is the shared record that removal, filters and counts read. Fades run through one
 * tween helper that applies an alpha to a list of slots, and zoom changes reach the gems, effects
 * and numbers through OnScaleChanging.
 */
#include "gameplay/board/board_view.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/text/world_text_batch.h"
#include "engine/tween/tweening.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/slot_index_build.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/paint/gem_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_renderer_emboss.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/gpu/gpu_sprite_space.h"
#include "gems/views/gem.h"
#include "gems/views/gem_manager.h"
#include "gems/views/gpu_gem_impl.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Velmo::Utility::Events::EventsManager;

void LogOnce(const std::string& what) {
  static std::set<std::string> logged;
  if (logged.insert(what).second) Engine::Debug::LogError("[BoardView] " + what);
}

// A template's object, or null (logged once) when the template is not packaged.
Engine::GameObject* TryInstantiate(const std::string& name, Engine::Transform* parent) {
  if (!Engine::Templates::Has(name)) {
    LogOnce("Missing template \"" + name + "\"");
    return nullptr;
  }
  return &Engine::Templates::Instantiate(name, parent);
}

}  // namespace

// LoadBoard gives the three axes the same scale, so x stands for the whole.
float BoardView::Scale() const { return GetTransform().LocalScale().x; }

Engine::SpriteRenderer* BoardView::Background() const { return GetGameObject().GetComponent<Engine::SpriteRenderer>(); }
Engine::Rigidbody2D* BoardView::Body() const { return _ribidBody2D.Get(); }

void BoardView::Awake() {
  // The gems' sprites are kept in the board's space: a pinch moves the board, not every sprite.
  if (!GetGameObject().GetComponent<Gems::GPUSpriteSpace>()) GetGameObject().AddComponent<Gems::GPUSpriteSpace>();
  // So are the numbers, drawn as one batch.
  _numberBatch = GetGameObject().GetComponent<Engine::WorldTextBatch>();
  // Added only when absent, so an object that already carries a batch keeps it.
  if (!_numberBatch) _numberBatch = GetGameObject().AddComponent<Engine::WorldTextBatch>();
  _mainCamera = Engine::Camera::Main();
  _ribidBody2D = GetGameObject().GetComponent<Engine::Rigidbody2D>();
  if (_ribidBody2D) {
    // A sleeping body would drop out of the simulation once at rest. Without interpolation the
    // transform holds the physics pose itself, not a smoothed one.
    _ribidBody2D->SetSleepMode(Engine::RigidbodySleepMode2D::NeverSleep);
    _ribidBody2D->SetInterpolation(Engine::RigidbodyInterpolation2D::None);
  }
}

// Called by a number's text when it is destroyed, with the entry index AddNumbers gave it. The
// entry is blanked rather than erased, because erasing would shift the indices held by the other
// texts.
void BoardView::ForgetNumber(void* board, int entry) {
  NumberEntry& number = static_cast<BoardView*>(board)->_numbers[static_cast<size_t>(entry)];
  number.text = nullptr;
  number.place = -1;
}

void BoardView::OnDestroy() {
  // Numbers that outlive the board component must not report to it.
  for (const NumberEntry& entry : _numbers)
    if (entry.text) entry.text->SetDestroyListener(nullptr, nullptr, 0);
  // The worker may still be building: it must not publish into a board that is gone.
  if (_indexBuild) _indexBuild->Cancel();
  Gems::GPURendererEmboss::DestroyAllGPUEmbossRenderers();
  if (auto* manager = Gems::GPUSpriteManager::Instance()) manager->CleanUpCaches();
}

// Sizes come first, then the hidden prototypes, the slot views, their embosses in one go, and last
// the index build. The slot views keep pointers into the model's slot vector, so that vector must
// not be resized while the board lives.
void BoardView::LoadBoard(std::shared_ptr<DrawingModel> model, float drawingScale, float slotCollisionScaleFactor,
                          float viewportSize, bool useScaleAdaptativeTouchToPaint, const Config& config) {
  _config = config;
  _drawingModel = std::move(model);
  _useScaleAdaptativeTouchToPaint = useScaleAdaptativeTouchToPaint;

  DrawingUnscaledSize = _drawingModel->MaxViewBoxSize();
  UnscaledSize = (1 / drawingScale) * DrawingUnscaledSize;
  // Fits the drawing to the viewport with a margin set by drawingScale. A drawing of 1024 at 0.8
  // gives an unscaled size of 1280; a viewport of 10 then gives a scale of 0.0078125, and the
  // drawing spans 8 of the 10 units.
  DefaultScale = viewportSize / UnscaledSize;
  GetTransform().SetLocalScale({DefaultScale, DefaultScale, DefaultScale});

  std::vector<Slot>& slots = _drawingModel->slots;
  _slots.assign(slots.size(), nullptr);

  const auto gameplay = SparvoGameplayConfig::InstanceOrDefault();
  Engine::Transform& board = GetTransform();
  // The number and overlay templates: one hidden prototype of each under the board.
  Engine::GameObject* textTemplate = TryInstantiate(gameplay->templates.boardSlotNumber, &board);
  Engine::GameObject* overlayTemplate = TryInstantiate(gameplay->templates.boardSlotSelectionOverlay, &board);
  // The prototypes are only copied from, so they are kept inactive and do not show on the board.
  if (textTemplate) textTemplate->SetActive(false);
  if (overlayTemplate) overlayTemplate->SetActive(false);
  const bool hasSlotTemplate = Engine::Templates::Has(gameplay->templates.boardSlot);
  if (!hasSlotTemplate) LogOnce("Missing template \"" + gameplay->templates.boardSlot + "\"");

  const int boardLayer = Engine::SortingLayers::IdOrDefault(gameplay->sortingLayers.board, "[BoardView]");
  if (!sharedGPUEmbossMaterial) sharedGPUEmbossMaterial = Gems::GPURendererEmboss::GetNewMaterialWithVisibleInsideMask();

  // These three lists run in parallel and hold only slots whose emboss sprite was found, so a
  // position in them is not a slot index.
  std::vector<const Engine::Transform*> embossTransforms;
  std::vector<std::shared_ptr<Engine::Sprite>> embossSprites;
  std::vector<BoardSlot*> embossed;
  embossTransforms.reserve(slots.size());
  embossSprites.reserve(slots.size());
  embossed.reserve(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    // The index equals the position in _slots, which GetSlotById and the keys of Pairs rely on.
    slot.Index = static_cast<int32_t>(i);
    slot.CollisionScaleFactor = slotCollisionScaleFactor;
    slot.Envelope();  // computed here, before the slots are handed to the index build
    // The smallest slot decides: scales of 0.5 and 0.25 ask for a maximum zoom of at least 4.
    MaxScale = std::max(MaxScale, 1 / slot.s);
    const EmbosseType emboss = slot.GetEmbosseType(config.EmbossVariant);
    std::shared_ptr<Engine::Sprite> sprite = Gems::GemDB::GetEmbossSprite(emboss.name);

    Engine::GameObject* object =
        hasSlotTemplate ? &Engine::Templates::Instantiate(gameplay->templates.boardSlot, &board) : nullptr;
    // Without a template a bare object takes its place, so each index still has a view.
    if (!object) object = &Engine::GameObject::Create(gameplay->templates.boardSlot, &board);
    BoardSlot* view = object->GetComponent<BoardSlot>();
    if (!view) view = &object->AddComponent<BoardSlot>();
    view->Init(slot, textTemplate, overlayTemplate, config.BoardSlotConfig, boardLayer, emboss.xFactor, emboss.yFactor);
    _slots[i] = view;
    if (sprite) {
      embossTransforms.push_back(&view->GetTransform());
      embossSprites.push_back(std::move(sprite));
      embossed.push_back(view);
    } else {
      LogOnce("Missing emboss sprite \"" + emboss.name + "\"");
    }
  }

  if (!embossed.empty()) {
    // The handles are matched to the slots by position, so they must come back in the order the
    // transforms went in.
    const auto handles = Gems::GPURendererEmboss::CreateEmbossFromSparvoSlotViewData(
        board, embossTransforms, embossSprites, sharedGPUEmbossMaterial, boardLayer, 1);
    for (size_t i = 0; i < embossed.size(); ++i) embossed[i]->SetEmbossGPUSprite(handles[i]);
  }

  // The gems the slots will take find their renderers made.
  Gems::GPUGemImpl::ReserveRenderers(static_cast<int>(slots.size()), &board);

  // Started once the slots have their index, collision factor and envelope, since the build works
  // on the same model and must not see them change.
  _indexBuild = SlotIndexBuild::Start(_drawingModel);
  OnScaleChanging(2);
}

// Restores saved gems, given as gem keys by slot index. A bad entry is logged and skipped without
// stopping the rest. Unlike CreatePair and AddPair, this raises no adding or added events.
void BoardView::ApplyProgress(const std::map<int, std::string>& content) {
  for (const auto& [index, key] : content) {
    if (index < 0 || index >= SlotCount()) {
      Engine::Debug::LogError("[BoardView] A progress entry names slot " + std::to_string(index) + " of a board of " +
                              std::to_string(SlotCount()) + " slots: skipped");
      continue;
    }
    if (Pairs.contains(index)) {
      Engine::Debug::LogError("[BoardView] Slot " + std::to_string(index) + " already holds a gem: skipped");
      continue;
    }
    // Checked before any object is made, so an unknown gem leaves nothing half made behind.
    if (!Gems::GemDB::Instance().FindInfos(key)) {
      Engine::Debug::LogError("[BoardView] Slot " + std::to_string(index) + " names the unknown gem \"" + key +
                              "\": skipped");
      continue;
    }
    BoardSlot& slot = *_slots[static_cast<size_t>(index)];
    const Engine::Transform& place = slot.GetTransform();
    Gems::Gem* gem = &GemExtensions::CreateGem(key, Depth::BOARD, place.Position(), &GetTransform(), false);
    // The gem takes the slot's world position and rotation but not its scale, which may be
    // mirrored or stretched; its size comes from Scale(), the same on both sides.
    gem->GetTransform().SetPosition(place.Position());
    gem->GetTransform().SetRotation(place.Rotation());
    gem->SetSize({slot.Scale(), slot.Scale()});
    gem->SetEnableShadow(_config.EnableGemShadow);
    slot.SetFilled();
    Pairs.emplace(index, BoardViewPair{slot, *gem});
  }
}

// First half of placing a gem: the slot becomes Filling and listeners are told, but nothing is
// stored. Until AddPair runs, TryGetPairFromSlot does not find this pair.
BoardViewPair BoardView::CreatePair(BoardSlot& slot, Gems::Gem& gem) {
  BoardViewPair pair{slot, gem};
  slot.SetFilling(&gem);
  EventsManager::Invoke(this, BoardGemAddingEvent(*this, slot, gem));
  return pair;
}

// Second half of placing a gem. It returns false and changes nothing when the slot is gone or
// already taken, so the caller still has the gem to deal with. The pair is stored before the
// event, so listeners already find it in Pairs.
bool BoardView::AddPair(const BoardViewPair& pair) {
  BoardSlot* slot = pair.slot.Get();
  if (!slot || Pairs.contains(slot->Index())) return false;
  Pairs.emplace(slot->Index(), pair);
  if (Gems::Gem* gem = pair.gem.Get()) GemExtensions::SetDepth(*gem, Depth::BOARD, false);
  slot->SetFilled(pair.gem.Get());
  EventsManager::Invoke(this, BoardGemAddedEvent(*this, pair.slot, pair.gem));
  return true;
}

// Only unlinks the pair; the gem object lives on. The argument must not be a reference into Pairs,
// because the erase would leave it dangling before the event reads it.
bool BoardView::RemovePair(const BoardViewPair& pair) {
  BoardSlot* slot = pair.slot.Get();
  if (!slot) return false;
  auto it = Pairs.find(slot->Index());
  // A pair that was replaced since (the slot repainted) is not this pair's to remove.
  if (it == Pairs.end() || !(it->second == pair)) return false;
  Pairs.erase(it);
  slot->SetEmpty();
  EventsManager::Invoke(this, BoardGemRemovingEvent(*this, pair.slot, pair.gem));
  return true;
}

// The gem is destroyed and the removed event raised even when RemovePair refuses, so a gem whose
// slot was repainted meanwhile is still cleaned up. The removing event comes only for a pair that
// was still registered.
void BoardView::DestroyPair(const BoardViewPair& pair) {
  RemovePair(pair);
  if (Gems::Gem* gem = pair.gem.Get()) Engine::Destroy(gem->GetGameObject());
  EventsManager::Invoke(this, BoardGemRemovedEvent(*this, pair.slot, pair.gem));
}

void BoardView::DestroyPairs(std::span<const int> slotIndices) {
  // A copy of the pair is passed, since DestroyPair erases the map's own element. Indices with no
  // gem are skipped, so duplicates do no harm.
  for (int index : slotIndices)
    if (auto it = Pairs.find(index); it != Pairs.end()) DestroyPair(BoardViewPair(it->second));
}

void BoardView::DestroyAllPairs() {
  // The keys are copied first because each DestroyPair erases from Pairs, which would invalidate a
  // running iterator.
  std::vector<int> indices;
  indices.reserve(Pairs.size());
  for (const auto& entry : Pairs) indices.push_back(entry.first);
  DestroyPairs(indices);
}

std::optional<BoardViewPair> BoardView::TryGetPairFromSlot(const BoardSlot& slot) const {
  auto it = Pairs.find(slot.Index());
  if (it == Pairs.end()) return std::nullopt;
  return it->second;
}

BoardSlot& BoardView::GetSlotById(int index) const {
  if (index < 0 || index >= SlotCount())
    throw std::out_of_range("[BoardView] No slot " + std::to_string(index) + " on a board of " +
                            std::to_string(SlotCount()) + " slots");
  return *_slots[static_cast<size_t>(index)];
}

std::vector<BoardSlot*> BoardView::GetSlotsById(std::span<const int> indices) const {
  std::vector<BoardSlot*> result;
  result.reserve(indices.size());
  for (int index : indices) result.push_back(&GetSlotById(index));
  return result;
}

// Keeps the order of the indices and any repeats. An index outside the board throws, as in
// GetSlotById, rather than being left out.
std::vector<BoardSlot*> BoardView::GetSlotsById(std::span<const int> indices, BoardSlotState state) const {
  std::vector<BoardSlot*> result;
  for (int index : indices)
    if (BoardSlot& slot = GetSlotById(index); slot.State() == state) result.push_back(&slot);
  return result;
}

// Slots that never got a number are skipped. The caller does the destroying, and ForgetNumber then
// blanks the matching entries.
std::vector<Engine::GameObject*> BoardView::GetTextsToDestroyOnLeave() const {
  std::vector<Engine::GameObject*> texts;
  for (BoardSlot* slot : _slots)
    if (Engine::WorldText* text = slot->Text()) texts.push_back(&text->GetGameObject());
  return texts;
}

// Filters.

void BoardView::SetFiltersFromType(Gems::ShapeType shape) {
  // The filter is replaced, not extended, and holds slot indices in board order.
  _slotFilters.clear();
  for (BoardSlot* slot : _slots)
    if (slot->Shape() == shape) _slotFilters.push_back(slot->Index());
}

// Walks the pairs, so only filled slots whose gem still exists can enter the filter.
void BoardView::SetFiltersFromGemId(const std::string& gemId) {
  _slotFilters.clear();
  for (const auto& [index, pair] : Pairs)
    if (pair.gem && pair.gem->ID() == gemId) _slotFilters.push_back(index);
}

// Keeps the order of the input. Each slot is searched for in the whole filter, so the cost is the
// product of the two sizes.
std::vector<BoardSlot*> BoardView::ToFiltered(std::span<BoardSlot* const> slots) const {
  std::vector<BoardSlot*> result;
  for (BoardSlot* slot : slots)
    if (std::find(_slotFilters.begin(), _slotFilters.end(), slot->Index()) != _slotFilters.end()) result.push_back(slot);
  return result;
}

std::vector<const Slot*> BoardView::ToFiltered(std::span<const Slot* const> rawSlots) const {
  std::vector<const Slot*> result;
  for (const Slot* slot : rawSlots)
    if (std::find(_slotFilters.begin(), _slotFilters.end(), slot->Index) != _slotFilters.end()) result.push_back(slot);
  return result;
}

std::vector<BoardSlot*> BoardView::SlotsToEmbosses(std::span<BoardSlot* const> slots) {
  std::vector<BoardSlot*> result;
  for (BoardSlot* slot : slots)
    if (slot->IsEmpty()) result.push_back(slot);
  return result;
}

// The filter is a snapshot and its slots may have been filled since, so emptiness is tested at the
// time of the call.
std::vector<BoardSlot*> BoardView::GetFilteredEmbosses() const {
  return SlotsToEmbosses(GetSlotsById(_slotFilters));
}

// The range counts filter entries, not results: 5 entries of which 2 are filled return 3 slots.
// The bounds are added as size_t after the sign checks, so the sum cannot overflow an int.
std::vector<BoardSlot*> BoardView::GetFilteredEmbosses(int index, int count) const {
  if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > _slotFilters.size())
    throw std::out_of_range("[BoardView] The range [" + std::to_string(index) + ", " + std::to_string(index + count) +
                            ") leaves a filter of " + std::to_string(_slotFilters.size()) + " slots");
  return SlotsToEmbosses(GetSlotsById(std::span<const int>(_slotFilters).subspan(static_cast<size_t>(index),
                                                                                  static_cast<size_t>(count))));
}

std::optional<std::string> BoardView::GetMostUsedGemId() const {
  // Groups in the order their first gem comes; the first of the largest wins.
  std::vector<std::pair<std::string, int>> groups;
  for (const auto& entry : Pairs) {
    if (!entry.second.gem) continue;
    const std::string key = entry.second.gem->ID();
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (it == groups.end())
      groups.emplace_back(key, 1);
    else
      ++it->second;
  }
  if (groups.empty()) return std::nullopt;
  // The strict comparison keeps the earlier group on a tie: counts of 3, 5 and 5 return the second
  // group's gem.
  auto best = groups.begin();
  for (auto it = groups.begin(); it != groups.end(); ++it)
    if (it->second > best->second) best = it;
  return best->first;
}

// Layers.

void BoardView::SetBackgroundPaper(std::shared_ptr<Engine::Sprite> sprite, Engine::Color color) {
  Engine::SpriteRenderer* paper = Background();
  if (!paper) return;
  paper->SetSprite(std::move(sprite));
  paper->SetColor(color);
  paper->SetDrawMode(Engine::SpriteDrawMode::Tiled);
  // Without a loaded drawing the paper gets size zero, so this belongs after LoadBoard.
  const auto [width, height] = _drawingModel ? _drawingModel->GetViewBox() : std::pair<float, float>{0, 0};
  paper->SetSize({width, height});
  paper->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
  paper->SetSortingLayerName(SparvoGameplayConfig::InstanceOrDefault()->sortingLayers.board);
  paper->SetSortingOrder(-9);
}

// Fades the paper's colour. Any tween already on the paper is killed first, or the two would write
// the colour in turn. With no paper an empty tween is returned and the callback does not run.
Engine::Tween BoardView::SetColor(Engine::Color color, float duration, std::function<void()> callback) {
  Engine::SpriteRenderer* paper = Background();
  if (!paper) return {};
  Engine::Tweening::KillTarget(paper);
  Engine::Ref<Engine::SpriteRenderer> ref(paper);
  auto tween = Engine::Tweening::To<Engine::Color>([ref] { return ref ? ref->GetColor() : Engine::Color(); },
                                                   [ref](Engine::Color c) {
                                                     if (ref) ref->SetColor(c);
                                                   },
                                                   color, duration)
                   .SetTarget(paper)
                   .SetLink(GetGameObject());
  if (callback) tween.OnComplete(std::move(callback));
  return tween;
}

// Shared by the fades below: apply is the member that writes an alpha to a list of slots. The
// start hook suits things that must be shown before they fade in, the completion hook things to
// hide after fading out.
template <class Apply>
Engine::Tween BoardView::Fade(std::span<BoardSlot* const> slots, float from, float to, Apply apply,
                              std::function<void(std::span<BoardSlot* const>)> onStart,
                              std::function<void(std::span<BoardSlot* const>)> onComplete) {
  const auto config = BoardConfig::InstanceOrDefault();
  // The slots are copied because the caller's span may be gone while the tween still runs. The
  // lambdas share that one copy.
  auto targets = std::make_shared<std::vector<BoardSlot*>>(slots.begin(), slots.end());
  Engine::Ref<BoardView> self(this);
  auto tween = Engine::Tweening::Float(from, to, config->slotFadeDuration,
                                       [self, targets, apply](float value) {
                                         if (self) (self.Get()->*apply)(*targets, value);
                                       })
                   .SetEase(config->slotFadeEase)
                   .SetTarget(this)
                   .SetLink(GetGameObject());
  if (onStart)
    tween.OnStart([self, targets, onStart] {
      if (self) onStart(*targets);
    });
  // With no completion hook the end value is written once more, so the slots finish exactly on it.
  tween.OnComplete([self, targets, onComplete, apply, to] {
    if (!self) return;
    if (onComplete)
      onComplete(*targets);
    else
      (self.Get()->*apply)(*targets, to);
  });
  return tween;
}

// Gives the slots their number and lists the newly made ones in _numbers, the list the zoom
// refresh walks.
void BoardView::AddNumbers(std::span<BoardSlot* const> slots, int number, Engine::Color color, bool animate) {
  const std::string text = std::to_string(number);
  for (BoardSlot* slot : slots) {
    const bool had = slot->Text() != nullptr;
    slot->SetText(text, color);
    // A slot that already had a number is already listed and would be entered twice; one whose
    // number could not be made has nothing to list.
    if (had || !slot->Text()) continue;
    // The size before the push is the index of the entry about to be added, so this has to come
    // before the push_back.
    slot->Text()->SetDestroyListener(&BoardView::ForgetNumber, this, static_cast<int>(_numbers.size()));
    // The place is kept only when the text sits in this board's own batch; -1 sends later alpha
    // changes through the text itself.
    _numbers.push_back({slot->Scale(), slot->Text(), slot->Text()->Batch() == _numberBatch.Get() ? slot->Text()->BatchPlace() : -1});
  }
  if (animate)
    FadeInNumbers(slots);
  else
    EnableNumbers(slots);
}

// The numbers are switched on as the fade starts, otherwise the rising alpha would act on inactive
// objects. FadeOutNumbers mirrors this and switches them off at the end.
Engine::Tween BoardView::FadeInNumbers(std::span<BoardSlot* const> slots) {
  return Fade(slots, 0, 1, &BoardView::SetNumbersAlpha, [this](auto s) { EnableNumbers(s); }, nullptr);
}

Engine::Tween BoardView::FadeOutNumbers(std::span<BoardSlot* const> slots) {
  return Fade(slots, 1, 0, &BoardView::SetNumbersAlpha, nullptr, [this](auto s) { DisableNumbers(s); });
}

void BoardView::EnableNumbers(std::span<BoardSlot* const> slots) {
  for (BoardSlot* slot : slots) slot->EnableText();
}

void BoardView::DisableNumbers(std::span<BoardSlot* const> slots) {
  for (BoardSlot* slot : slots) slot->DisableText();
}

void BoardView::SetNumbersAlpha(std::span<BoardSlot* const> slots, float alpha) {
  for (BoardSlot* slot : slots) slot->SetTextAlpha(alpha);
}

namespace {
// The number's alpha for the drawn gem's size against the drawing's larger side.
inline float NumberAlpha(float v, float minScale) {
  // A band of zero, or one too small to change minScale in float, gives 0 here instead of a
  // division by zero.
  if (minScale + BoardView::NumberFadeBand == minScale) return 0;
  // Rises in a straight line over the band: half a band above minScale gives 0.5, below minScale
  // 0, beyond the band 1.
  return std::clamp((v - minScale) / BoardView::NumberFadeBand, 0.0f, 1.0f);
}
}  // namespace

void BoardView::UpdateNumbersScaleVisibility(std::span<BoardSlot* const> slots, float minScale) {
  // Turns a slot's side into its share of the drawing's size at the current zoom: a side of 50 on
  // a drawing of 1000 at board scale 2 gives 0.1.
  const float perSlot = Scale() / DrawingUnscaledSize;
  for (BoardSlot* slot : slots) slot->SetTextAlpha(NumberAlpha(slot->Scale() * perSlot, minScale));
}

void BoardView::UpdateNumbersScaleVisibility(float minScale) {
  // Every slot: only those with a number have anything to write.
  const float perSlot = Scale() / DrawingUnscaledSize;
  Engine::WorldTextBatch* batch = _numberBatch.Get();
  // Uses the slot scale stored by AddNumbers, so a pinch need not visit each slot. Blanked entries
  // are numbers destroyed since.
  for (const NumberEntry& entry : _numbers) {
    if (!entry.text) continue;
    const float alpha = NumberAlpha(entry.slotScale * perSlot, minScale);
    if (entry.place >= 0)
      batch->SetAlpha(entry.place, alpha);
    else
      entry.text->SetAlpha(alpha);
  }
}

// Same order as for the numbers: enabled at the start of the fade in, disabled at the end of the
// fade out.
Engine::Tween BoardView::FadeInEmbosses(std::span<BoardSlot* const> slots) {
  return Fade(slots, 0, 1, &BoardView::SetEmbossesAlpha, [this](auto s) { EnableEmbosses(s); }, nullptr);
}

Engine::Tween BoardView::FadeOutEmbosses(std::span<BoardSlot* const> slots) {
  return Fade(slots, 1, 0, &BoardView::SetEmbossesAlpha, nullptr, [this](auto s) { DisableEmbosses(s); });
}

void BoardView::EnableEmbosses(std::span<BoardSlot* const> slots) {
  for (BoardSlot* slot : slots) slot->EnableEmboss();
}

void BoardView::DisableEmbosses(std::span<BoardSlot* const> slots) {
  for (BoardSlot* slot : slots) slot->DisableEmboss();
}

void BoardView::SetEmbossesAlpha(std::span<BoardSlot* const> slots, float alpha) {
  for (BoardSlot* slot : slots) slot->SetEmbossAlpha(alpha);
}

// Only alpha changes here, on the emboss, number and overlay together. Nothing is switched on or
// off, so hidden parts stay hidden.
Engine::Tween BoardView::FadeInSlots(std::span<BoardSlot* const> slots) {
  return Fade(slots, 0, 1, &BoardView::SetSlotsAlpha, nullptr, nullptr);
}

Engine::Tween BoardView::FadeOutSlots(std::span<BoardSlot* const> slots) {
  return Fade(slots, 1, 0, &BoardView::SetSlotsAlpha, nullptr, nullptr);
}

void BoardView::SetSlotsAlpha(std::span<BoardSlot* const> slots, float alpha) {
  for (BoardSlot* slot : slots) slot->SetAlpha(alpha);
}

void BoardView::SetSelectionOverlayAlpha(std::span<BoardSlot* const> slots, float alpha) {
  for (BoardSlot* slot : slots) slot->SetSelectionOverlayAlpha(alpha);
}

void BoardView::SetShadowVisibility(bool visible) {
  for (auto& entry : Pairs)
    if (entry.second.gem) entry.second.gem->SetEnableShadow(visible);
}

// Call this after the board's transform has been scaled: the numbers read the scale from the
// transform, while the argument goes only to the gem and effects managers.
void BoardView::OnScaleChanging(float scale) {
  Gems::GemManager::Instance()->SetScreenScale(scale);
  VFX::VFXManager::Instance().screenScale = scale;
  UpdateNumbersScaleVisibility(NumbersScaleVisibilityZoomMin);
}

// The angle is not needed: any turn of the board makes the gems' shadows due for an update.
void BoardView::OnRotationChanging(float) { Gems::GemManager::Instance()->NotifyShadowUpdateIsNeeded(); }

}  // namespace Velmo::Gameplay::Sparvo
