/*
 * Places a slot's view from its model and keeps the emboss, number and overlay in step with the
 * slot's state. Init comes first, because the index, shape and envelope are read through the model
 * pointer it stores. The number and overlay are made inactive by the first SetText and
 * SetSelectionOverlay; until then their enable, disable and alpha calls do nothing.
 */
#include "gameplay/board/board_slot.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/text/world_text_batch.h"
#include "gameplay/model/slot.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

// Asset faults are logged once per name, not once per slot.
void LogAssetFaultOnce(const std::string& what) {
  // The set lives as long as the process, so a fault shared by many slots or by later boards is
  // still reported once.
  static std::set<std::string> logged;
  if (logged.insert(what).second) Engine::Debug::LogError("[BoardSlot] " + what);
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// Keyed by text alone, so a template keeps the colour and font style of the slot that first asked
// for that text. SetText then corrects the clone's colour, and SetSelected its style.
std::map<std::string, Engine::Ref<Engine::WorldText>>& BoardSlot::TextTemplates() {
  static std::map<std::string, Engine::Ref<Engine::WorldText>> templates;
  return templates;
}

void BoardSlot::Init(const Slot& slot, Engine::GameObject* textTemplate, Engine::GameObject* selectionOverlayTemplate,
                     const Config& config, int textSortingLayerID, float xFactor, float yFactor) {
  // Only the address is kept: the slot must outlive this view and must not move in memory.
  _slotModel = &slot;
  TextTemplate = textTemplate;
  SelectionOverlayTemplate = selectionOverlayTemplate;
  _config = config;
  _textSortingLayerID = textSortingLayerID;
  Engine::Transform& t = GetTransform();
  t.SetLocalPosition({slot.p.x, slot.p.y, 0});
  // A negative factor mirrors the slot, which is why Scale takes an absolute value and SetText
  // passes the sign on to the number.
  t.SetLocalScale({slot.s * xFactor, slot.s * yFactor, slot.s});
  // The model's angle is in radians and Euler takes degrees: 1.5708 * 57.29578 gives 90.
  t.SetLocalRotation(Engine::Quaternion::Euler(0, 0, slot.t * 57.29578f));
}

int BoardSlot::Index() const { return _slotModel->Index; }
Gems::ShapeType BoardSlot::Shape() const { return _slotModel->e; }

Engine::Rect BoardSlot::BoudingRect() const {
  const Envelope& e = _slotModel->Envelope();
  return {static_cast<float>(e.MinX), static_cast<float>(e.MinY), static_cast<float>(e.MaxX - e.MinX),
          static_cast<float>(e.MaxY - e.MinY)};
}

// A local x scale of 0.5 gives a gem side of 36.5, whether or not the slot is mirrored.
float BoardSlot::Scale() const { return std::abs(GetTransform().LocalScale().x) * 73; }

// Setting the current state again does nothing. A new slot starts as Empty, so SetEmpty on it does
// not reach StateChanged.
void BoardSlot::SetState(BoardSlotState state) {
  if (state == _state) return;
  _state = state;
  StateChanged();
}

void BoardSlot::StateChanged() {
  switch (_state) {
    case BoardSlotState::Empty:
    case BoardSlotState::Emptying:
      GetGameObject().SetActive(true);
      EnableEmboss();
      break;
    // Turning the object off also hides the number and overlay, which are its children. The emboss
    // is drawn by a board-wide renderer, so it has to be switched off on its own.
    case BoardSlotState::Filled:
      DisableEmboss();
      GetGameObject().SetActive(false);
      break;
    // Queued and filling slots keep the look they had, so the emboss stays until the slot is
    // filled.
    default:
      break;
  }
}

float BoardSlot::SqrMagnitudeTo(Engine::Vector3 worldPoint) const {
  const Engine::Vector3 d = GetTransform().Position() - worldPoint;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

Engine::WorldText* BoardSlot::Text() const { return _text.Get(); }
Engine::SpriteRenderer* BoardSlot::SelectionOverlay() const { return _selectionOverlay.Get(); }

// The first call makes the number and leaves it inactive until EnableText; later calls reuse it
// and update its scale, text and colour. Without a usable template no number exists afterwards, so
// callers must check Text().
void BoardSlot::SetText(const std::string& text, Engine::Color color) {
  if (!_text) {
    const Engine::WorldText* templateText = TextTemplate ? TextTemplate->GetComponent<Engine::WorldText>() : nullptr;
    if (!templateText) {
      LogAssetFaultOnce("The number template has no text: numbers are not drawn");
      return;
    }
    // The lookup inserts an empty reference for a new text, and the block below fills it through
    // this same reference.
    Engine::Ref<Engine::WorldText>& stored = TextTemplates()[text];
    if (!stored) {
      auto& object = Engine::GameObject::Create(TextTemplate->Name());
      object.SetActive(false);
      auto& made = object.AddComponent<Engine::WorldText>();
      made.CopyFrom(*templateText);
      if (!made.SetFontStyle(_config.FontStyle)) LogAssetFaultOnce("Unknown font style \"" + _config.FontStyle + "\"");
      made.SetSortingLayerID(_textSortingLayerID);
      made.SetText(text);
      made.SetColor(color);
      stored = made;
    }
    // The clone: a copy of the stored template under the slot, inactive like it.
    auto& clone = Engine::GameObject::Create(stored->GetGameObject().Name(), &GetTransform());
    clone.SetActive(false);
    const Engine::Transform& source = stored->GetTransform();
    clone.GetTransform().SetLocalPosition(source.LocalPosition());
    clone.GetTransform().SetLocalScale(source.LocalScale());
    // This is the world rotation, so the number starts upright however the slot is turned.
    clone.GetTransform().SetRotation(Engine::Quaternion::Identity());
    auto& number = clone.AddComponent<Engine::WorldText>();
    number.CopyFrom(*stored);
    // The board draws its numbers as one batch in its space.
    if (const Engine::Transform* board = GetTransform().Parent())
      number.SetBatch(board->GetGameObject().GetComponent<Engine::WorldTextBatch>());
    _text = number;
    _currentFontStyle = stored->FontStyleName();
  }
  const Engine::Vector3 own = GetTransform().LocalScale();
  const float k = TextScale[static_cast<size_t>(Shape())];
  // The sign cancels a mirrored parent, so digits read the right way round: own.x = -0.5 and k =
  // 0.9 give a local -0.9 and a drawn 0.45.
  _text->GetTransform().SetLocalScale({Sign(own.x) * k, Sign(own.y) * k, 0});
  _text->NotePoseChanged();
  if (_text->Text() != text) _text->SetText(text);
  const Engine::Color c = _text->Color();
  const float dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b, da = c.a - color.a;
  // The squared distance is compared, so 1e-10 stands for a colour difference of 0.00001.
  if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) _text->SetColor(color);
}

void BoardSlot::EnableText() {
  if (_text) _text->GetGameObject().SetActive(true);
}

void BoardSlot::DisableText() {
  if (_text) _text->GetGameObject().SetActive(false);
}

void BoardSlot::SetTextAlpha(float alpha) {
  if (_text) _text->SetAlpha(alpha);
}

void BoardSlot::SetSelected(bool selected) {
  const std::string& style = selected ? _config.SelectedFontStyle : _config.FontStyle;
  if (style == _currentFontStyle || !_text) return;
  if (!_text->SetFontStyle(style)) LogAssetFaultOnce("Unknown font style \"" + style + "\"");
  // Recorded even when the style was refused, so the same name is not tried again on the next
  // call.
  _currentFontStyle = style;
}

void BoardSlot::SetSelectionOverlay(std::shared_ptr<Engine::Sprite> sprite, Engine::Vector2 size) {
  if (!_selectionOverlay) {
    const auto* templateRenderer =
        SelectionOverlayTemplate ? SelectionOverlayTemplate->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!templateRenderer) {
      LogAssetFaultOnce("The selection overlay template has no sprite renderer: overlays are not drawn");
      return;
    }
    auto& object = Engine::GameObject::Create(SelectionOverlayTemplate->Name(), &GetTransform());
    object.SetActive(false);
    auto& overlay = object.AddComponent<Engine::SpriteRenderer>();
    overlay.SetDrawMode(templateRenderer->DrawMode());
    overlay.SetMaskInteraction(templateRenderer->MaskInteraction());
    overlay.SetSortingLayerID(_textSortingLayerID);  // the board layer
    overlay.SetSortingOrder(1);
    overlay.SetColor(_config.SelectionOverlayColor);
    _selectionOverlay = overlay;
  }
  _selectionOverlay->SetSprite(std::move(sprite));
  _selectionOverlay->SetSize(size);
}

void BoardSlot::EnableSelectionOverlay() {
  if (_selectionOverlay) _selectionOverlay->GetGameObject().SetActive(true);
}

void BoardSlot::DisableSelectionOverlay() {
  if (_selectionOverlay) _selectionOverlay->GetGameObject().SetActive(false);
}

void BoardSlot::SetSelectionOverlayAlpha(float alpha) {
  if (!_selectionOverlay) return;
  Engine::Color c = _selectionOverlay->GetColor();
  // Scaled from the configured alpha, not the current one, so repeated calls do not compound: 0.5
  // configured and 0.5 asked give 0.25 each time.
  c.a = _config.SelectionOverlayColor.a * alpha;
  _selectionOverlay->SetColor(c);
}

void BoardSlot::SetAlpha(float alpha) {
  SetEmbossAlpha(alpha);
  SetTextAlpha(alpha);
  SetSelectionOverlayAlpha(alpha);
}

void BoardSlot::SetEmbossAlpha(float alpha) {
  // The check covers slots that were given no emboss handle, as happens when the board finds no
  // sprite for them.
  if (embossGPUSprite.Renderer) embossGPUSprite.Renderer->SetAlpha(embossGPUSprite, alpha);
}

void BoardSlot::EnableEmboss() {
  if (embossGPUSprite.Renderer) embossGPUSprite.Renderer->SetActive(embossGPUSprite, true);
}

void BoardSlot::DisableEmboss() {
  if (embossGPUSprite.Renderer) embossGPUSprite.Renderer->SetActive(embossGPUSprite, false);
}

}  // namespace Velmo::Gameplay::Sparvo
