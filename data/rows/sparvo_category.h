#pragma once
// SparvoCategory: one row of the content table SparvoCategory, with the banner, calendar and
// popup rules the screens ask of a category.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/rows/sparvo_category_interval.h"
#include "engine/core/math.h"
#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

class SparvoCategory {
 public:
  enum class DrawingBannerStatus { AVAILABLE = 0, PENDING = 1, NO = 2, MISSED = 3 };

  // A row of any selection of the table's columns; columns not selected keep their defaults.
  static SparvoCategory Read(const Engine::Sql::Row& row);

  bool IsNew() const { return id == "new"; }
  bool IsMatchCategory() const { return id == "brindlo"; }
  bool IsStoriesCategory() const { return id == "tovaquin"; }
  bool IsKTZCategory() const { return id == "orvandel"; }
  bool IsAppCategory() const { return IsMatchCategory() || IsStoriesCategory() || IsKTZCategory(); }
  bool IsPremium() const { return id == "sparvo.premium"; }
  // The id is one of the collection ids of "ChinaBannerConfig".
  bool IsChinaBanner() const;
  bool CanBePlacedInCollectionsBanner() const { return IsChinaBanner(); }
  // The sister app of "brindlo", "orvandel" or "tovaquin" is installed; false for other ids.
  bool IsAppInstalled() const;

  std::string Label() const;
  std::string Title() const;
  std::string SubTitle() const;
  std::string LinkTitle() const;
  std::string LinkSubTitle() const;
  std::string GetLabel() const;
  std::string GetSubLabel() const;

  // "#" + hexColor parsed, else the main configuration's main text colour.
  Engine::Color Color() const;
  // The intervals of startEndDate ordered by start (stable). A piece that does not parse is
  // logged and left out.
  std::vector<SparvoCategoryInterval> Intervals() const;

  bool IsActiveBanner() const;
  int AlreadyDisplayedCount() const;
  bool CanBeDisplayedInNewBannerPopup() const;
  // One status per released artwork of the category, newest first.
  std::vector<DrawingBannerStatus> GetBannerStatusList() const;

  int NumberOfPastDays() const;
  // (progress, can advance).
  std::pair<int, bool> GetBannerStatusInfo() const;
  // Negative when this one comes first.
  int CompareTo(const SparvoCategory& other) const;

  std::string id;
  bool banner = false;
  std::optional<std::string> hexColor;
  int32_t numToUnlock = 0;
  int32_t catOrder = 0;
  bool calendarMode = false;
  std::string startEndDate;
};

}  // namespace Velmo::Sparvo
