/*
 * Sorts the database's categories into rows and banners, and counts finished items against
 * available ones. LoadModels rebuilds its three lists from scratch, so a pointer to a row, such as
 * the one in CounterDataSource, does not survive another call. The top banners decide which ids
 * the all-artworks row leaves out, and the category rows pick their drawings from that same
 * reduced list. The counter reuses a row's stored total and exclusions, so both its numbers cover
 * the same categories.
 */
#include "data/library/library_data.h"

#include <algorithm>
#include <stdexcept>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "foundation/config/layout_facade.h"

namespace Velmo::Sparvo {
namespace {

// A match category whose app is installed opens as a plain category; without the app,
// IsAppCategory decides whether the banner is an app link.
BannerData BannerFor(const SparvoCategory& category) {
  BannerData banner;
  if (category.IsMatchCategory() && category.IsAppInstalled())
    banner.BannerType = BannerType::Category;
  else
    banner.BannerType = category.IsAppCategory() ? BannerType::AppLink : BannerType::Category;
  banner.SparvoCategory = category;
  banner.BannerID = category.id;
  banner.BannerColor = category.Color();
  return banner;
}

}  // namespace

// The count is taken from the member category, which is declared first and therefore already
// initialized here.
LibraryModel::LibraryModel(Velmo::Sparvo::SparvoCategory rowCategory, std::vector<std::shared_ptr<Drawing>> rowDrawings)
    : category(std::move(rowCategory)),
      drawings(std::move(rowDrawings)),
      numAvailableByNumbers(SparvoDB::GetNumberOfByNumbersAvailableInCategory(&category)) {}

void LibraryData::LoadModels() {
  models_.clear();
  topBanners_.clear();
  collectionBanners_.clear();
  const auto categories = SparvoDB::GetCategories();
  auto first = [&](auto&& test) -> const SparvoCategory* {
    auto it = std::find_if(categories.begin(), categories.end(), test);
    return it == categories.end() ? nullptr : &*it;
  };
  // Categories held back from the ordinary rows and banners. Each test takes its first match, so a
  // second premium category would count as ordinary. A missing one is null and matches no address
  // below. The pointers refer into categories, which must stay unchanged until the rows are built.
  const SparvoCategory* special[] = {
      first([](const SparvoCategory& c) { return c.IsNew(); }),
      first([](const SparvoCategory& c) { return c.id == "glyptar"; }),
      first([](const SparvoCategory& c) { return c.id == SparvoDB::DailySparvoCategoryId; }),
      first([](const SparvoCategory& c) { return c.IsPremium(); }),
  };
  std::vector<const SparvoCategory*> ordinary;
  for (const auto& c : categories)
    if (std::find(std::begin(special), std::end(special), &c) == std::end(special)) ordinary.push_back(&c);

  std::vector<const SparvoCategory*> rowCategories;
  for (const auto* c : ordinary)
    if (!c->IsActiveBanner() && !c->CanBePlacedInCollectionsBanner()) rowCategories.push_back(c);

  topBanners_.push_back({BannerType::Collections, std::nullopt, CollectionsBannerId,
                         Engine::Color(250.0f / 255.0f, 36.0f / 255.0f, 110.0f / 255.0f, 1.0f)});
  for (const auto* c : ordinary)
    if (c->IsChinaBanner()) topBanners_.push_back(BannerFor(*c));
  for (const auto* c : ordinary)
    if (c->CanBePlacedInCollectionsBanner()) collectionBanners_.push_back(BannerFor(*c));

  // What has a top banner is left out of the all-artworks row, and so is the daily category.
  std::vector<std::string> excluded;
  for (const auto& banner : topBanners_) excluded.push_back(banner.BannerID);
  excluded.push_back(SparvoDB::DailySparvoCategoryId);

  const auto drawings = SparvoDB::AllAvailableDrawingsWithout(excluded);
  const size_t newCount = static_cast<size_t>(std::max(0, Facade::mainConfig().newSparvoCount));
  // The leading drawings are marked as new, limited to what exists: a configured 10 with 4
  // drawings marks 4, and a negative setting marks none.
  Drawing::UpdateNewDrawings({drawings.begin(), drawings.begin() + static_cast<std::ptrdiff_t>(std::min(newCount, drawings.size()))});

  LibraryModel all;
  all.category.id = SparvoDB::CategoryAllDrawingsId;
  all.drawings = drawings;
  all.numAvailableByNumbers = SparvoDB::GetNumberOfByNumbersAvailableInAllCategoriesWithout(excluded);
  all.excludedCategoryIds = excluded;

  std::vector<LibraryModel> rows;
  for (const auto* c : rowCategories) {
    std::vector<std::shared_ptr<Drawing>> own;
    for (const auto& d : drawings)
      if (d->category == c->id) own.push_back(d);
    // A category without drawings in the reduced list gets no row.
    if (!own.empty()) rows.emplace_back(*c, std::move(own));
  }
  if (DataSources::PersonalizedOnboardingEnabled()) {
    const auto& favourites = UserLocalProgression::FavoriteCategories();
    // Favourites move to the front and both groups keep their order: rows A, B, C, D with
    // favourite C become C, A, B, D. The all-artworks row is added afterwards and stays first.
    std::stable_partition(rows.begin(), rows.end(), [&](const LibraryModel& row) {
      return std::find(favourites.begin(), favourites.end(), row.category.id) != favourites.end();
    });
  }
  models_.push_back(std::move(all));
  for (auto& row : rows) models_.push_back(std::move(row));
}

CounterDataSource::CounterValues CounterDataSource::ComputeValuesForCounter() const {
  if (libraryModel) {
    CounterValues values;
    values.LocKey = "sparvo.completed.counter";
    values.Count = libraryModel->excludedCategoryIds
                       ? SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout(*libraryModel->excludedCategoryIds)
                       : SparvoDB::GetNumberOfByNumbersCompletedInCategory(libraryModel->category.id, false);
    values.Total = libraryModel->numAvailableByNumbers;
    return values;
  }
  if (sparvoCategories) {
    CounterValues values;
    values.LocKey = "collections.completed.counter";
    // A category is complete when its completed and available counts are equal, so 0 of 0 counts
    // as well.
    for (const auto& c : *sparvoCategories)
      if (SparvoDB::GetNumberOfByNumbersCompletedInCategory(c.id, false) == SparvoDB::GetNumberOfByNumbersAvailableInCategory(&c))
        ++values.Count;
    values.Total = static_cast<int>(sparvoCategories->size());
    return values;
  }
  throw std::logic_error("CounterDataSource: neither a library model nor categories are set");
}

}  // namespace Velmo::Sparvo
