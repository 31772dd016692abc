#pragma once
// BoardSlot: the view of one slot of the board, a child of the board placed, turned and scaled
// like the slot. It shows the slot's emboss (a sprite of the board's baked emboss renderers)
// while the slot is empty, and carries the slot's number and selection overlay, both made on
// demand. Numbers are clones of one hidden template per distinct text (TextTemplates), shared
// by every board of the run; the clone takes the template's look and only gets its scale, and
// its text and colour when they differ.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "gameplay/board/board_slot_state.h"
#include "gems/catalogue/shape_type.h"
#include "gems/gpu/gpu_renderer_emboss.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
class WorldText;
}  // namespace Engine

namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Gameplay::Sparvo {

class Slot;
using EmbossSprite = Gems::GPURendererEmboss::GPUSprite;

class BoardSlot : public Engine::Component {
 public:
  struct Config {
    std::string FontStyle;
    std::string SelectedFontStyle;
    Engine::Color SelectionOverlayColor{1, 1, 1, 0.5f};
  };

  // The number's size against the slot, by cut.
  static constexpr std::array<float, Gems::ShapeTypeCount> TextScale = {1,   1,    1,   0.9f, 0.95f, 0.85f,
                                                                        1,   0.55f, 0.8f, 0.75f, 0.8f, 0.8f};
  // The hidden number templates by text, for the whole run (a template whose object is gone
  // is made again).
  static std::map<std::string, Engine::Ref<Engine::WorldText>>& TextTemplates();

  virtual void Init(const Slot& slot, Engine::GameObject* textTemplate, Engine::GameObject* selectionOverlayTemplate,
                    const Config& config, int textSortingLayerID, float xFactor, float yFactor);

  int Index() const;
  Gems::ShapeType Shape() const;
  bool IsEmpty() const { return _state == BoardSlotState::Empty || _state == BoardSlotState::Emptying; }
  // The slot's envelope as x = MinX, y = MinY, width, height, in board units.
  Engine::Rect BoudingRect() const;
  // The side of the gem drawn on the slot, in board units.
  float Scale() const;
  BoardSlotState State() const { return _state; }
  void SetState(BoardSlotState state);
  const Slot& SlotModel() const { return *_slotModel; }

  void SetEmpty() { SetState(BoardSlotState::Empty); }
  void SetEmptying() { SetState(BoardSlotState::Emptying); }
  void SetInFillinqQueue() { SetState(BoardSlotState::InFillingQueue); }
  void SetFilling(Gems::Gem*) { SetState(BoardSlotState::Filling); }
  void SetFilled(Gems::Gem*) { SetState(BoardSlotState::Filled); }
  void SetFilled() { SetState(BoardSlotState::Filled); }

  // Squared distance from the slot's world position, all three axes.
  virtual float SqrMagnitudeTo(Engine::Vector3 worldPoint) const;

  virtual void SetText(const std::string& text, Engine::Color color);
  virtual void SetAlpha(float alpha);
  virtual void EnableText();
  virtual void DisableText();
  virtual void SetTextAlpha(float alpha);
  void SetSelected(bool selected);
  Engine::WorldText* Text() const;

  virtual void SetSelectionOverlay(std::shared_ptr<Engine::Sprite> sprite, Engine::Vector2 size);
  virtual void EnableSelectionOverlay();
  virtual void DisableSelectionOverlay();
  virtual void SetSelectionOverlayAlpha(float alpha);
  Engine::SpriteRenderer* SelectionOverlay() const;

  void SetEmbossGPUSprite(EmbossSprite sprite) { embossGPUSprite = sprite; }
  EmbossSprite EmbossGPUSprite() const { return embossGPUSprite; }
  void SetEmbossAlpha(float alpha);
  void EnableEmboss();
  void DisableEmboss();

 protected:
  virtual void StateChanged();

 private:
  Config _config;
  BoardSlotState _state = BoardSlotState::Empty;
  std::string _currentFontStyle;
  int _textSortingLayerID = 0;
  const Slot* _slotModel = nullptr;
  Engine::GameObject* TextTemplate = nullptr;
  Engine::Ref<Engine::WorldText> _text;
  Engine::GameObject* SelectionOverlayTemplate = nullptr;
  Engine::Ref<Engine::SpriteRenderer> _selectionOverlay;
  EmbossSprite embossGPUSprite;
};

}  // namespace Velmo::Gameplay::Sparvo
