/*
 * Registers the image view's template and parameters, sets the themed sprite at Init and fits the
 * image into the element box at layout. The base's SetLayout has to run first, since the box is
 * measured after it.
 */
#include "ui_components/controls/image_view.h"

#include "engine/core/templates.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

const Engine::TemplateRegistration kTemplate("ImageView", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  const Engine::Vector2 size{100, 100};
  Engine::UI::RequireRectTransform(root).SetSizeDelta(size);
  auto& view = root.AddComponent<ImageView>();
  auto& padding = At(root.GetTransform(), "PaddingContainer", {0, 1}, size);
  auto& element = Child(padding, "ElementContainer");
  auto& image = AddImage(At(element, "Image", {0.5f, 0.5f}, size).GetGameObject(), nullptr, Engine::Color::White());
  view._paddingContainer = &padding;
  view._elementContainer = &element;
  view._image = &image;
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewImageView>("ParamViewImageView");
  return true;
}();

}  // namespace

void ParamViewImageView::Read(const Engine::AssetReader& r) {
  ReadAlignedViewT(r);
  r.Get("CustomizeId", CustomizeId);
  Assets::GetSprite(r, "Image", Image);
  r.RejectUnread();
}

void ImageView::Init() {
  const ParamViewImageView& p = *Params();
  _image->SetSprite(UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback, p.Image, "image"));
  AlignedViewT::Init();
}

void ImageView::SetLayout() {
  AlignedViewT::SetLayout();
  const ParamViewImageView& p = *Params();
  // Without a parameter sprite or its texture there is no ratio to fit, so the image keeps its
  // current size and alignment.
  if (!p.Image || !p.Image->GetTexture()) return;
  const Engine::Vector2 texture = p.Image->TextureSize();
  const float ratio = texture.x / texture.y;
  UI::RectFrame& element = *_elementContainer;
  UI::RectFrame& image = _image->GetRectTransform();
  const Engine::Vector2 box = Extensions::Size(element);
  // A texture of 50 x 100 (ratio 0.5) in a 100 x 100 box is limited by the height and becomes 50 x
  // 100; the box stays as it is. One of 200 x 100 (ratio 2) is limited by the width and becomes
  // 100 x 50.
  if (ratio < box.x / box.y) {
    Extensions::SetSize(image, ratio * box.y, box.y);
  } else {
    Extensions::SetSize(image, box.x, box.x / ratio);
    // Only here is the element's height changed, to drop the empty space above and below the
    // image. It can shrink or stay equal but not grow, as the ratio is at least the box's.
    Extensions::SetHeight(element, box.x / ratio);
  }
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(image, p.Alignment);
}

}  // namespace Velmo::Components
