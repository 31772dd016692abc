/*
 * Splits the carousel into a view that keeps the dots and a collection that pages the cells. The
 * view stores the data it is given but reads only the two dot colours from it; the tiles stay
 * available through Data(), and the item count comes from the collection's data source. Init
 * creates the collection, so the accessors and setters that reach into it need Init to have run.
 */
#pragma once
// The sign-in screen's carousel: tiles (a picture, a title and a text) that page horizontally,
// with a row of dots under them. No dot is lit after a reload until the carousel passes an item.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/collection/ui_collection_view.h"
#include "ui/collection/ui_collection_view_cell.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

struct AccountCarouselTileData {
  std::shared_ptr<Engine::Sprite> Sprite;
  std::string Title;
  std::string Text;
  Engine::Color TitleColor;
  Engine::Color TextColor;
};

struct AccountCarouselData {
  std::vector<AccountCarouselTileData> AccountCarouselTileDatas;
  Engine::Color DotsColorOn;
  Engine::Color DotsColorOff;
};

// SetData fills the three parts and then calls SetLayout, which measures the text, so the Refs
// must be set first; the cell's template does that.
class AccountCarouselCollectionViewCell : public UI::UICollectionViewCell {
 public:
  Engine::Ref<Engine::UI::Image> image;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> text;

  void SetStyles(const std::string& titleFontStyle, const std::string& textFontStyle);
  void SetData(const AccountCarouselTileData& tile);
  void SetLayout() override;
};

class AccountCarouselCollectionView : public UI::UICollectionView {
 public:
  void Init() override;
  void SetPadding(int paddingX);
  void SetLineSpacing(float spacing);
};

class CarouselDot : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> image;
};

class AccountCarouselView : public UI::UIView {
 public:
  Engine::Ref<UI::RectFrame> dotsContainer;
  Engine::Ref<UI::RectFrame> collectionContainer;

  AccountCarouselCollectionView& Collection() const { return *collection; }
  const AccountCarouselData& Data() const { return data; }
  const std::vector<Engine::Ref<CarouselDot>>& Dots() const { return dots; }
  int CurrentActiveDotIndex() const { return currentActiveDotIndex; }

  void Init() override;
  // Only stores the value. Dots already made keep their colours until ResetDots or UpdateDot
  // paints them again.
  void SetData(AccountCarouselData value) { data = std::move(value); }
  void SetLayout() override;
  void ReloadCollection();
  void ResetDots(int count);
  void UpdateDot(int index);
  void SetCarouselPadding(float paddingX);
  void SetCollectionDataSource(UI::IUICollectionViewDataSource* source) { collection->dataSource = source; }
  void SetCollectionEventDelegate(UI::IUICollectionViewDelegate* eventDelegate) { collection->eventDelegate = eventDelegate; }

  float carouselTileHeight = 0;  // kept, not read

 private:
  Engine::Ref<AccountCarouselCollectionView> collection;
  AccountCarouselData data;
  std::vector<Engine::Ref<CarouselDot>> dots;
  // Index last passed to UpdateDot, or 0 after ResetDots. It can lie outside dots, so check the
  // range before indexing.
  int currentActiveDotIndex = 0;
};

}  // namespace Velmo::Connect
