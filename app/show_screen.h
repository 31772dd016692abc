#pragma once
// The automation hook `sparvo --screen library|gallery|daily|calendar|category:<id>|collections|
// levels:<drawing id>|account`: once the whole start-up has run, shows that screen in the tab bar
// (the tab, or the screen the tab presents; levels: the artwork's level cards, as the library's
// cell tap opens them; account: the account screens over the library, the sign-in screen or,
// signed in, the profile), so that headless scripts and screenshots start there. It prints
// "sparvo: showing <screen>" once shown, or logs an error naming what failed.
#include <optional>
#include <string>
#include <vector>

namespace Velmo::Sparvo {

struct ShowScreenRequest {
  enum class Kind { Library, Gallery, Daily, Calendar, Category, Collections, Levels, Account };
  Kind kind = Kind::Library;
  std::string categoryId;  // for Category
  std::string drawingId;   // for Levels
  std::string text;        // as given
};

// The request of a --screen value; none for another text.
std::optional<ShowScreenRequest> ParseScreen(const std::string& value);

// Takes --screen (with its value) out of the arguments, unless the value reads WxH: that is the
// runner's screen size. std::invalid_argument for an unknown name.
std::optional<ShowScreenRequest> TakeShowScreenOption(std::vector<std::string>& args);

// Shows the screen once the start-up has run.
void StartShowingScreen(const ShowScreenRequest& request);

}  // namespace Velmo::Sparvo
