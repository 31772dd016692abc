/*
 * Turns a --screen value into a request and, after the start-up, carries it out by selecting a tab
 * or presenting a controller. TakeShowScreenOption strips the option from the arguments and
 * ParseScreen maps its text to a kind and, where needed, an id. StartShowingScreen then has Show
 * run once the library is in front. Show ends each kind in either one announcement or one logged
 * failure.
 */
#include "app/show_screen.h"

#include <regex>
#include <stdexcept>

#include "accounts/velmo_connect_navigation_controller.h"
#include "app/after_startup.h"
#include "browsing/daily/daily_sparvo_view_controller.h"
#include "browsing/daily/monthly_daily_sparvo_popup_view_controller.h"
#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/collections_view_controller.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/log.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

namespace Velmo::Sparvo {

namespace {

using Kind = ShowScreenRequest::Kind;

constexpr std::string_view kCategoryPrefix = "category:";
constexpr std::string_view kLevelsPrefix = "levels:";

// The rest of a value that starts with the prefix, when there is a rest.
std::optional<std::string> After(const std::string& value, std::string_view prefix) {
  // A prefix with nothing after it is refused, so "category:" is an unknown screen while
  // "category:animals" yields "animals".
  if (!value.starts_with(prefix) || value.size() == prefix.size()) return std::nullopt;
  return value.substr(prefix.size());
}

void Fail(const std::string& what) { FailHook("ShowScreen", what); }

// Announces the text exactly as it was given, so a script can wait for the value it passed, as in
// "sparvo: showing levels:42".
void Shown(const ShowScreenRequest& request) {
  AnnounceHook("sparvo: showing " + request.text);
}

// There is no default case: a new Kind needs its own, or the hook would end with neither an
// announcement nor a failure.
void Show(const ShowScreenRequest& request, SparvoTabBarViewController& tabs, NewLibraryViewController& library) {
  using MenuItem = SparvoTabBarViewController::MenuItem;
  switch (request.kind) {
    // WithTheLibraryInFront has already brought the library forward, so only the announcement is
    // left.
    case Kind::Library:
      return Shown(request);
    case Kind::Gallery:
      tabs.SelectMenuItem(MenuItem::Gallery);
      return Shown(request);
    case Kind::Daily:
      tabs.SelectMenuItem(MenuItem::DailySparvo);
      return Shown(request);
    case Kind::Category: {
      // The library's own screens, presented by it as its taps present them.
      const auto category = SparvoDB::GetCategory(request.categoryId);
      // Parsing accepts any id; this is the first point where it is checked against the catalogue.
      if (!category) return Fail("no category " + request.categoryId + " in the catalogue");
      library.Present(std::make_shared<CategoryGridViewController>(*category), false);
      return Shown(request);
    }
    case Kind::Levels: {
      // The level cards, opened by the library as its cell tap opens them for a played artwork.
      const auto drawing = SparvoDB::GetDrawing(request.drawingId);
      if (!drawing) return Fail("no artwork " + request.drawingId + " in the catalogue");
      library.OpenSelectByNumbers(drawing, std::nullopt, false, {});
      return Shown(request);
    }
    case Kind::Collections: {
      auto screen = std::make_shared<SparvoCollectionsViewController>();
      // The screen gets its data from the library before it is presented.
      screen->SetData(library.Data().BannerCollectionsDatas());
      library.Present(std::move(screen), false);
      return Shown(request);
    }
    case Kind::Calendar: {
      // The daily tab presents its calendar, as its calendar button does.
      tabs.SelectMenuItem(MenuItem::DailySparvo);
      // Read after the tab is selected, since the cast gives null for any other active controller
      // and the calendar then has nothing to be presented from.
      const auto daily = std::dynamic_pointer_cast<DailySparvoViewController>(tabs.ActiveController());
      if (!daily) return Fail("no daily tab to show the calendar over");
      daily->Present(std::make_shared<MonthlyDailySparvoPopupViewController>(), false);
      return Shown(request);
    }
    case Kind::Account:
      Connect::VelmoConnectNavigationController::PresentOn(tabs.GetLibraryController());
      return Shown(request);
  }
}

}  // namespace

std::optional<ShowScreenRequest> ParseScreen(const std::string& value) {
  static const std::pair<const char*, Kind> kNames[] = {{"library", Kind::Library},   {"gallery", Kind::Gallery},
                                                        {"daily", Kind::Daily},       {"calendar", Kind::Calendar},
                                                        {"collections", Kind::Collections}, {"account", Kind::Account}};
  // Whole names are tried before the prefixes. The fields are filled by position: "levels:42"
  // becomes kind Levels, an empty categoryId, drawingId "42" and the full text.
  for (const auto& [name, kind] : kNames)
    if (value == name) return ShowScreenRequest{kind, "", "", value};
  if (auto category = After(value, kCategoryPrefix)) return ShowScreenRequest{Kind::Category, *category, "", value};
  if (auto drawing = After(value, kLevelsPrefix)) return ShowScreenRequest{Kind::Levels, "", *drawing, value};
  return std::nullopt;
}

std::optional<ShowScreenRequest> TakeShowScreenOption(std::vector<std::string>& args) {
  std::optional<ShowScreenRequest> request;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--screen WxH" is the runner's screen size: such a value is left to it.
    const bool named = args[i] == "--screen" && i + 1 < args.size() && !args[i + 1].starts_with("--") &&
                       !std::regex_match(args[i + 1], std::regex("[0-9]+x[0-9]+"));
    // A --screen without a usable value stays in the list for the runner's parser. With "--screen
    // 1280x720" this round keeps the option and the next keeps the size. The pattern must match
    // the whole value, so "1280x720p" is not a size and is rejected below as an unknown screen.
    if (!named) {
      rest.push_back(args[i]);
      continue;
    }
    // Stepping i here skips the value in the next round and lets the error text quote it. When
    // several screens are named, the last one stands.
    request = ParseScreen(args[++i]);
    if (!request)
      throw std::invalid_argument("--screen must be library, gallery, daily, calendar, category:<id>, collections, levels:<drawing id>, account or WxH, got '" +
                                  args[i] + "'");
  }
  args = std::move(rest);
  return request;
}

// Both lambdas copy the request, because each may be run in a later frame than the call that
// handed it over.
void StartShowingScreen(const ShowScreenRequest& request) {
  RunAfterStartup("ShowScreen", [request] {
    WithTheLibraryInFront("ShowScreen", [request](SparvoTabBarViewController& tabs, NewLibraryViewController& library) {
      Show(request, tabs, library);
    });
  });
}

}  // namespace Velmo::Sparvo
