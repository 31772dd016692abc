/*
 * Decides how a category is labelled, when its banner is live and how far the player has got with
 * it. Answers are worked out at each call from the row's columns, the game clock, saved progress
 * and the database, so they can change between calls. The date rules start from startEndDate:
 * Intervals parses it, and the active, popup and past-day checks work on that list.
 * GetBannerStatusInfo combines the days with unlock state, and CompareTo orders banners by its
 * result.
 */
#include "data/rows/sparvo_category.h"

#include <algorithm>

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "data/rows/collection_categories.h"
#include "engine/core/log.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/color_extensions.h"

namespace Velmo::Sparvo {
namespace {

std::string Text(const std::string& key) { return Velmo::Loc::LocalisationPackageExtensions::Localized(key); }

}  // namespace

SparvoCategory SparvoCategory::Read(const Engine::Sql::Row& row) {
  SparvoCategory category;
  category.id = row.GetOr<std::string>("id", "");
  category.banner = row.GetOr<bool>("banner", false);
  // An unselected column and a stored NULL both leave hexColor empty, which makes Color fall back
  // to the configured text colour.
  if (row.Has("hexColor")) category.hexColor = row.Get<std::optional<std::string>>("hexColor");
  category.numToUnlock = row.GetOr<int>("numToUnlock", 0);
  category.catOrder = row.GetOr<int>("catOrder", 0);
  category.calendarMode = row.GetOr<bool>("calendarMode", false);
  category.startEndDate = row.GetOr<std::string>("startEndDate", "");
  return category;
}

bool SparvoCategory::IsChinaBanner() const { return CollectionCategories::Contains(id); }

bool SparvoCategory::IsAppInstalled() const { return IsAppCategory() && DataSources::IsSisterAppInstalled(id); }

std::string SparvoCategory::Label() const { return Text(id); }
std::string SparvoCategory::Title() const { return Text(id + ".title"); }
std::string SparvoCategory::SubTitle() const { return Text(id + ".subtitle"); }
std::string SparvoCategory::LinkTitle() const { return Text(id + ".link.title"); }
std::string SparvoCategory::LinkSubTitle() const { return Text(id + ".link.subtitle"); }

// The conditional applies to the whole && test: only a live banner other than "new" shows its
// title, otherwise the plain label is used.
std::string SparvoCategory::GetLabel() const { return IsActiveBanner() && !IsNew() ? Title() : Label(); }

std::string SparvoCategory::GetSubLabel() const { return IsNew() ? std::string() : SubTitle(); }

Engine::Color SparvoCategory::Color() const {
  if (hexColor) return Velmo::Utility::ColorExtensions::ToColor("#" + *hexColor);
  return Facade::mainConfig().mainTextColor;
}

std::vector<SparvoCategoryInterval> SparvoCategory::Intervals() const {
  std::vector<SparvoCategoryInterval> intervals;
  size_t start = 0;
  // The bound includes size(), so an empty text or a trailing comma gives one empty last piece,
  // which is skipped. "A->B,,C->D" gives three pieces and at most two intervals.
  while (start <= startEndDate.size()) {
    size_t comma = startEndDate.find(',', start);
    if (comma == std::string::npos) comma = startEndDate.size();
    const std::string_view piece = std::string_view(startEndDate).substr(start, comma - start);
    if (piece.empty()) {
      // nothing between two commas, or no intervals at all
    } else if (auto interval = SparvoCategoryInterval::Parse(piece))
      intervals.push_back(*interval);
    else
      Engine::Debug::LogError("[SparvoCategory] Bad interval '" + std::string(piece) + "' in category " + id);
    // At the last piece comma equals size(), so this moves start past the bound and ends the loop.
    start = comma + 1;
  }
  std::stable_sort(intervals.begin(), intervals.end(),
                   [](const SparvoCategoryInterval& a, const SparvoCategoryInterval& b) { return a.Start < b.Start; });
  return intervals;
}

bool SparvoCategory::IsActiveBanner() const {
  if (!banner || IsKTZCategory()) return false;
  // The stories banner ignores startEndDate: it depends on its switch, on the first day being over
  // and on its app not being installed. Other banners need one interval that is running now.
  if (IsStoriesCategory())
    return DataSources::StoriesBannerEnabled() && !UserLocalProgression::IsUserFirstDayOnApp() && !IsAppInstalled();
  const auto intervals = Intervals();
  return std::any_of(intervals.begin(), intervals.end(), [](const SparvoCategoryInterval& i) { return i.Active(); });
}

// Counts intervals that have begun, including those already over.
int SparvoCategory::AlreadyDisplayedCount() const {
  const auto intervals = Intervals();
  return static_cast<int>(
      std::count_if(intervals.begin(), intervals.end(), [](const SparvoCategoryInterval& i) { return i.AlreadyStarted(); }));
}

bool SparvoCategory::CanBeDisplayedInNewBannerPopup() const {
  if (!calendarMode || !IsActiveBanner()) return false;
  if (SparvoDB::GetNumberOfByNumbersCompletedInCategory(id, true) == numToUnlock) return false;
  // An interval qualifies only if it began after the last showing, so each start can bring the
  // popup back once. With starts on 1 and 10 May and a last showing on 3 May, it returns from 10
  // May.
  const Engine::DateTime lastShown = PlayerProps::GetLastTimeBannerHasBeenShownInNewBannerPopup(id);
  const auto intervals = Intervals();
  return std::any_of(intervals.begin(), intervals.end(),
                     [&](const SparvoCategoryInterval& i) { return i.AlreadyStarted() && i.Start > lastShown; });
}

std::vector<SparvoCategory::DrawingBannerStatus> SparvoCategory::GetBannerStatusList() const {
  const auto drawings = SparvoDB::GetDrawingsByCategory(id);
  std::vector<DrawingBannerStatus> statuses;
  statuses.reserve(drawings.size());
  for (size_t i = 0; i < drawings.size(); ++i) {
    // Each artwork's own unlock: the list's order (newest first) is not the banner order when
    // the artworks were released on different days.
    if (drawings[i]->IsUnlocked()) {
      statuses.push_back(DrawingBannerStatus::AVAILABLE);
    } else if (i == 0 || SparvoDB::CountCompletedByNumbersFor(drawings[i - 1]->id) > 0) {
      statuses.push_back(DrawingBannerStatus::PENDING);
    } else {
      // The first locked artwork whose predecessor has no completed level closes the list: resize
      // fills it and the rest with NO, without asking about their own unlocks. For four artworks
      // with only the first unlocked, the result is AVAILABLE, NO, NO, NO; once the first has a
      // completed level, it is AVAILABLE, PENDING, NO, NO.
      statuses.resize(drawings.size(), DrawingBannerStatus::NO);
      break;
    }
  }
  return statuses;
}

// Intervals that are over or still to come add nothing; overlapping active ones are added
// together.
int SparvoCategory::NumberOfPastDays() const {
  if (!banner) return 0;
  int days = 0;
  for (const auto& interval : Intervals())
    if (interval.Active()) days += interval.NumberOfPastDays();
  return days;
}

std::pair<int, bool> SparvoCategory::GetBannerStatusInfo() const {
  if (!calendarMode) return SparvoDB::GetNonCalendarBannerProgression(id);
  // The day count serves as a zero-based position, capped at numToUnlock - 1. With numToUnlock 7
  // and 2 past days, position 2 is checked: unlocked gives (3, false), still locked gives (2,
  // true).
  const int days = NumberOfPastDays();
  const bool unlocked = SparvoDB::IsCategoryDrawingUnlocked(id, std::min(days, numToUnlock - 1));
  return {unlocked ? days + 1 : days, !unlocked};
}

// Categories that can advance come first, then calendar ones, then those with fewer past days. The
// first test may query the database for both sides, so a long sort repeats that work.
int SparvoCategory::CompareTo(const SparvoCategory& other) const {
  const bool advance = GetBannerStatusInfo().second;
  const bool otherAdvance = other.GetBannerStatusInfo().second;
  if (advance != otherAdvance) return advance ? -1 : 1;
  if (calendarMode != other.calendarMode) return calendarMode ? -1 : 1;
  const int days = NumberOfPastDays();
  const int otherDays = other.NumberOfPastDays();
  return days < otherDays ? -1 : days > otherDays ? 1 : 0;
}

}  // namespace Velmo::Sparvo
