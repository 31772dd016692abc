// The templates of the library's header and banner carousel.
//   LibraryHeaderView: Background (white, grows up over the status bar) > Title (centred),
//     Settings (a gear at the right).
//   LibraryBannerView: TopBorders, Carousel (masked, scrolling, auto-scrolling), Dots.
// Both hang from the top of their parent, across its width, and follow the grid's scrolling.
#include <cmath>
#include <numbers>

#include "browsing/library/library_banner_view.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_header_view.h"
#include "browsing/library/ui_collection_view_auto_scroll.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

const Engine::Color kHeader{1, 1, 1, 1};
const Engine::Color kTitle{0.91f, 0.46f, 0.61f, 1};
const Engine::Color kGear{0.6f, 0.52f, 0.56f, 1};

// A gear of eight rounded teeth around a hole, white on transparent.
void RegisterGear() {
  UI::PackagedSprites::Register("LibrarySettingsGear", [] {
    constexpr float size = 96, centre = size / 2;
    return Components::ComponentSprites::Paint(96, 96, [](Engine::Vector2 p) {
      const float dx = p.x - centre, dy = p.y - centre;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx);
      // The cosine peaks eight times per turn; scaling by 2.2 before clamping flattens both the
      // tips and the gaps, so the teeth have broad ends instead of a sine's points.
      const float tooth = std::clamp(std::cos(8 * angle) * 2.2f, -1.0f, 1.0f);
      // The tooth value runs from -1 to 1, so the outer radius runs from 36 in a gap to 44 on a
      // tooth.
      const float outer = 36 + 8 * (tooth * 0.5f + 0.5f);
      // Negative means inside, and the maximum intersects the outer shape with everything beyond
      // the hole of radius 15. At radius 40 a tooth gives -4, filled, and a gap gives 4, empty.
      return std::max(r - outer, 15 - r);
    });
  });
}

// The anchors span the parent's width, so a width delta of 0 means exactly as wide as the parent,
// while the height is absolute. With the pivot at the top, a negative anchored y is the distance
// below the parent's top edge.
UI::RectFrame& AcrossTop(Engine::GameObject& root, float height) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  return rect;
}

}  // namespace

void BuildLibraryHeaderView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  // Must come before the gear's sprite is loaded by name further down.
  RegisterGear();
  AcrossTop(root, 44);
  auto& view = root.AddComponent<LibraryHeaderView>();
  root.AddComponent<LibraryCollectionScrollingFollower>();
  auto& background = TB::Child(root.GetTransform(), "Background");
  // Anchored and pivoted at the header's bottom edge, so height beyond the header's own goes
  // upwards: 64 against 44 reaches 20 units above its top.
  background.SetAnchorMin({0, 0});
  background.SetAnchorMax({1, 0});
  background.SetPivot({0.5f, 0});
  background.SetSizeDelta({0, 64});
  background.SetAnchoredPosition({0, 0});
  view.background = &TB::AddImage(background.GetGameObject(), nullptr, kHeader);
  view.background->SetRaycastTarget(true);  // the grid scrolling under it takes no taps there
  auto& title = TB::Stretched(root.GetTransform(), "Title");
  view.title = &TB::AddLabel(title.GetGameObject(), 30, kTitle);
  auto& settings = TB::Child(root.GetTransform(), "Settings");
  settings.SetAnchorMin({1, 0.5f});
  settings.SetAnchorMax({1, 0.5f});
  settings.SetPivot({1, 0.5f});
  settings.SetSizeDelta({40, 40});
  settings.SetAnchoredPosition({-8, 0});
  auto& gear = TB::Stretched(settings, "Gear");
  // On a stretched rect a negative delta is an inset: 6 units on each side leave a 28-unit gear in
  // the 40-unit button.
  gear.SetSizeDelta({-12, -12});
  TB::AddImage(gear.GetGameObject(), UI::PackagedSprites::Load("LibrarySettingsGear"), kGear, true);
  // A fully transparent image on the button itself, so that taps count over the whole 40-unit
  // square and not just on the drawn gear.
  TB::AddImage(settings.GetGameObject(), nullptr, Engine::Color{1, 1, 1, 0}).SetRaycastTarget(true);
  view.settingsButton = &settings.GetGameObject().AddComponent<UI::BetterButton>();
}

void BuildLibraryBannerView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  AcrossTop(root, 250);
  auto& view = root.AddComponent<LibraryBannerView>();
  root.AddComponent<LibraryCollectionScrollingFollower>();
  auto& borders = TB::AlongTop(root.GetTransform(), "TopBorders", 12);
  TB::AddImage(borders.GetGameObject(), nullptr, kHeader);
  view.topBordersTransform = &borders;

  auto& carousel = TB::AlongTop(root.GetTransform(), "Carousel", 200);
  // Invisible, but it catches drags that start where no cell lies under the finger.
  TB::AddImage(carousel.GetGameObject(), nullptr, Engine::Color{1, 1, 1, 0}).SetRaycastTarget(true);
  // Cuts off the cells that lie beyond the carousel's edges while it scrolls.
  carousel.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = carousel.GetGameObject().AddComponent<UI::VelmoScrollRect>();
  scroll.SetVertical(false);
  scroll.SetHorizontal(true);
  view.carousel = &carousel.GetGameObject().AddComponent<BannerCollectionView>();
  carousel.GetGameObject().AddComponent<UICollectionViewAutoScroll>();

  auto& dots = TB::Child(root.GetTransform(), "Dots");
  // Hung from the top centre of the banner view with no offset given here; the view receives the
  // rect as the container of its dots.
  dots.SetAnchorMin({0.5f, 1});
  dots.SetAnchorMax({0.5f, 1});
  dots.SetPivot({0.5f, 1});
  dots.SetSizeDelta({8, 8});
  view.dotsContainerTransform = &dots;
}

}  // namespace Velmo::Sparvo
