#pragma once
// WorldText: a line of text in the scene (not on a canvas), centred on its object and drawn
// through the main camera on a sorting layer. Sizes are world units of the object's space, so
// the object's scale (signed: a negative scale mirrors) and turn apply.
//
// Many texts are cheap: texts with the same content and look share one layout (a cache keyed
// by text, font, material, size and weight), colour and alpha are applied when drawing, and
// the WorldTexts service draws every enabled text into one draw list in PreRender, so texts on
// one layer and order whose glyphs come from one atlas page make one draw command. A text
// whose alpha is 0, or whose box lies off the screen, emits nothing. Drawing allocates nothing
// once the glyphs have been rasterised and the list has grown to its largest frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class FontAsset;
class TextLayout;
class WorldTextBatch;
class WorldTexts;

class WorldText final : public Component {
 public:
  WorldText() = default;
  ~WorldText() override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  Engine::Color Color() const;
  void SetColor(Engine::Color color);
  float Alpha() const;
  void SetAlpha(float alpha);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);

  // Null: the font library's default font.
  const std::shared_ptr<FontAsset>& Font() const { return font_; }
  void SetFont(std::shared_ptr<FontAsset> font);
  const std::string& MaterialName() const { return material_; }
  void SetMaterialName(std::string material);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  // Font, material and weight of a named style (engine/text/text_styles.h); false, and
  // nothing changed, for a style the resolver does not know.
  bool SetFontStyle(std::string_view styleName);
  const std::string& FontStyleName() const { return styleName_; }

  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id) {
    sortingLayer_ = id;
    if (batch_) MarkBatchStale();
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    if (batch_) MarkBatchStale();
  }

  // Takes the content and look of another text (a clone of a template).
  void CopyFrom(const WorldText& other);

  // The layout drawn, shared with every text of the same content and look.
  const TextLayout& Layout() const;

  // Draws the text as part of a batch (engine/text/world_text_batch.h) instead of on its own;
  // null leaves the batch. The batch must be alive; one that goes first hands its texts back.
  void SetBatch(WorldTextBatch* batch);
  WorldTextBatch* Batch() const { return batch_; }
  // The text's place in its batch (-1 outside one), stable while it stays there.
  int BatchPlace() const { return batchPlace_; }
  // Tells the batch that the text's transform changed within the batch's space.
  void NotePoseChanged();

  // Tells one owner, once, that the text is being destroyed: listener(context, tag). Owners
  // that keep many texts in their own arrays use it instead of a checked reference per text.
  using DestroyListener = void (*)(void* context, int tag);
  void SetDestroyListener(DestroyListener listener, void* context, int tag) {
    destroyListener_ = listener;
    destroyContext_ = context;
    destroyTag_ = tag;
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class WorldTexts;
  friend class WorldTextBatch;
  void Changed();
  void MarkBatchStale();
  void LeaveBatch();

  // What drawing reads comes first, side by side.
  Engine::Color color_ = Engine::Color::White();
  mutable std::shared_ptr<const TextLayout> layout_;
  mutable uint64_t layoutGeneration_ = 0;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  std::string text_;
  int drawIndex_ = -1;  // place in the service's list while enabled
  WorldTextBatch* batch_ = nullptr;
  int batchPlace_ = -1;
  float fontSize_ = 36;
  std::shared_ptr<FontAsset> font_;
  std::string material_;
  std::string styleName_;
  bool bold_ = false;
  DestroyListener destroyListener_ = nullptr;
  void* destroyContext_ = nullptr;
  int destroyTag_ = 0;
};

}  // namespace Engine
