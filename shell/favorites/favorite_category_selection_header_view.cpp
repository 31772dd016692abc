/*
 * Builds the picker's heading and stacks its picture, title and subtitle from the top down. The
 * template creates the parts, Init sets the localised texts and puts the mascot under the
 * picture's transform, and SetLayout measures the wrapped texts and fits the view's height to
 * them. The owner must set the view's width before calling SetLayout, since the text heights
 * depend on it.
 */
#include "shell/favorites/favorite_category_selection_header_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/text_extensions_for_localisation.h"
#include "gems/puppets/puppet_db.h"
#include "gems/puppets/puppet_template.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using Header = FavoriteCategorySelectionHeaderView;

constexpr float kTextSideMargin = 24;
constexpr float kVareTopRoom = 20;  // his hat rises over the picture
const Engine::Color kTitleColor{0.906f, 0.463f, 0.612f, 1};
const Engine::Color kSubtitleColor{0.33f, 0.29f, 0.31f, 1};

Engine::UI::Label& WrappedLabel(Engine::Transform& parent, const char* name, float size, Engine::Color color) {
  using namespace Components::TemplateBuilding;
  // A starting height of 1.4 times the font size, 33.6 for the title's 24; SetLayout replaces it
  // with the measured height.
  auto& rect = AlongTop(parent, name, size * 1.4f);
  auto& label = AddLabel(rect.GetGameObject(), size, color);
  label.SetEnableWordWrapping(true);
  return label;
}

// VareImage, Title, Subtitle, hung from the top.
const Engine::TemplateRegistration kHeaderTemplate("FavoriteCategorySelectionHeaderView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& view = root.AddComponent<Header>();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 160});
  auto& vare = At(root.GetTransform(), "VareImage", {0.5f, 1}, {Header::VareImageSize, Header::VareImageSize});
  view.vareImage = &AddImage(vare.GetGameObject(), nullptr, Engine::Color::White(), true);
  view.title = &WrappedLabel(root.GetTransform(), "Title", Header::TitleFontSize, kTitleColor);
  view.subtitle = &WrappedLabel(root.GetTransform(), "Subtitle", Header::SubtitleFontSize, kSubtitleColor);
});

}  // namespace

void Header::Init() {
  UIView::Init();
  if (title) TextExtensionsForLocalisation::SetLocalizedContent(*title, TitleLocKey, FontStyle::LinealBold);
  if (subtitle) TextExtensionsForLocalisation::SetLocalizedContent(*subtitle, SubtitleLocKey, FontStyle::LinealLight);
  if (!vareImage) return;
  // Only the image component is turned off: its transform still holds the place in the layout and
  // is the parent of the mascot.
  vareImage->SetEnabled(false);
  // Without a template vare stays null. The other methods test for that, and the picture's place
  // is kept empty.
  if (auto mascot = Puppet::PuppetDB::GetPuppetTemplate<Puppet::VareFrontHeadbandStarsPuppet>()) {
    // The cast is unchecked and relies on this template instantiating exactly this puppet type.
    vare = &static_cast<Puppet::VareFrontHeadbandStarsPuppet&>(mascot->Instantiate(&vareImage->GetTransform()));
    vare->SetPuppetBehavior(Puppet::VareFrontHeadbandStarsPuppet::Behavior::Popup);
    vare->SetLayer("UI");
    vare->Show(false);
  }
}

void Header::DisplayVareOver(const UI::UIViewController& controller) {
  if (vare) vare->DisplayOver(controller);
}

void Header::SetLayout() {
  UIView::SetLayout();
  if (!vareImage || !title || !subtitle) return;
  Extensions::MoveToTopMargin(vareImage->GetRectTransform(), kVareTopRoom);
  if (vare) {
    vare->SetSize(VareImageSize);
    vare->SetLocalPosition(0, -VareImageSize);  // the figure stands on the middle of its box: its feet on the picture's bottom edge
  }
  // The width left for text between the side margins: a view 390 wide gives 390 - 48 = 342. The
  // lower bound of 0 covers a view narrower than its margins or not sized yet.
  const float textWidth = std::max(0.0f, Extensions::Width(RectFrame()) - 2 * kTextSideMargin);
  for (Engine::UI::Label* label : {title.Get(), subtitle.Get()}) {
    auto& rect = label->GetRectTransform();
    // The x size is relative to the parent's width, so a negative value insets the label by 24 on
    // each side; y is kept until the next line measures it.
    rect.SetSizeDelta({-2 * kTextSideMargin, rect.SizeDelta().y});
    // Measured at the same width the label gets, so a title that wraps onto two lines becomes
    // taller and pushes the subtitle down.
    Extensions::SetHeight(rect, label->GetPreferredValues(label->Text(), textWidth, 0).y);
  }
  // Stacking comes after measuring, as each part is placed by the bottom edge of the one above.
  // The title starts at 20 + 96 = 116 below the view's top.
  Extensions::MoveUnder(title->GetRectTransform(), vareImage->GetRectTransform(), 0);
  Extensions::MoveUnder(subtitle->GetRectTransform(), title->GetRectTransform(), 0);
  // Has to be last: the view's height is taken from the subtitle's final place, and the controller
  // hangs the grid under that height.
  Extensions::ExpandHeightUnderChild(RectFrame(), subtitle->GetRectTransform(), CollectionMargin);
}

}  // namespace Velmo::Sparvo
