#include "shell/tabbar/my_gems_view_controller.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_background_view.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Vector2;
using Components::ShapeDistances::Polygon;
using Components::ShapeDistances::Segment;

// A cut gem seen from the front (crown on top, point at the bottom; y up), 96 pixels square.
float GemOutline(Vector2 p) { return Polygon(p, {{48, 10}, {86, 56}, {71, 78}, {25, 78}, {10, 56}}); }
float GemFacets(Vector2 p) {
  return std::min({Segment(p, {10, 56}, {86, 56}), Segment(p, {32, 56}, {48, 10}), Segment(p, {64, 56}, {48, 10}),
                   Segment(p, {32, 56}, {40, 78}), Segment(p, {64, 56}, {56, 78})});
}

void RegisterSprites() {
  static const bool registered = [] {
    UI::PackagedSprites::Register(MyGemsViewController::kSelectedSprite, [] {
      return Components::ComponentSprites::Paint(96, 96, [](Vector2 p) { return std::max(GemOutline(p), 2.2f - GemFacets(p)); });
    });
    UI::PackagedSprites::Register(MyGemsViewController::kUnselectedSprite, [] {
      return Components::ComponentSprites::Paint(96, 96, [](Vector2 p) {
        return std::min(std::abs(GemOutline(p) + 2.5f) - 2.5f, std::max(GemOutline(p), GemFacets(p) - 2.2f));
      });
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

MyGemsViewController::MyGemsViewController() {
  RegisterSprites();
  selectedSprite_ = UI::PackagedSprites::Load(kSelectedSprite);
  unselectedSprite_ = UI::PackagedSprites::Load(kUnselectedSprite);
}

void MyGemsViewController::ViewDidLoad() { MainView().SetBackgroundColor(Facade::mainConfig().sparvoBackgroundColor); }

std::string MyGemsViewController::TabBarItemLabel() { return Loc::LocalisationPackageExtensions::Localized("my.gems"); }

void MyGemsViewController::TabBarOnClickAction() { AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1); }

}  // namespace Velmo::Sparvo
