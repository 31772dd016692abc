/*
 * Turns the command line into a RunnerOptions, or throws RunnerOptionsError with a message naming
 * the problem. ParseRunnerOptions walks the arguments once, taking an option's value from the
 * argument after it and checking numbers through ParseNumber. Ad outcomes and permissions are
 * checked by the parsers of their own modules but kept as text. Files are not opened here, so a
 * bad path shows up only when the run is prepared.
 */
#include "engine/app/runner_options.h"

#include <charconv>
#include <cmath>

#include "engine/platform/local_notifications.h"
#include "engine/sdk/ad_sdk.h"

namespace Engine {
namespace {

// Accepts the text only if the whole of it is a number that fits T: "12px" stops before the end
// and is refused, as are an empty text, a leading space and a plus sign.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) throw RunnerOptionsError("Invalid value for " + option + ": '" + text + "'");
  return value;
}

}  // namespace

// The text is written by hand, so an option added to ParseRunnerOptions must be added here too.
const char* RunnerUsage() {
  return "usage: sparvo [--headless] [--data-dir DIR] [--frames N | --seconds S] [--clock ISO-8601]\n"
         "              [--seed N] [--device phone|tablet] [--screen WxH] [--scale F] [--language CODE]\n"
         "              [--script FILE] [--input FILE] [--screenshot SECONDS:FILE]... [--analytics]\n"
         "              [--ads PROFILE] [--deep-link URL]\n"
         "              [--notification-permission allowed|denied|refused|pending] [--tap-notification CHANNEL]\n"
         "  Without --headless the game opens a window when there is a display.\n"
         "  --language CODE   the device's language (en, zh-CN, ...); the profile's is English\n"
         "  --seed N          the game's random numbers are drawn from seed N (the same draws each run)\n"
         "  --script FILE     timed taps, drags, pinches, back key, pause, resume, notification taps and\n"
         "                    permission changes, typed text, waits for a logged message, quit (one\n"
         "                    per line)\n"
         "  --input FILE      touches and back key by frame number, as JSON\n"
         "  --screenshot S:F  writes the screen as a PNG file after S seconds (repeatable)\n"
         "  --analytics       turns the event backend's uploads and remote configuration on for the run\n"
         "  --ads PROFILE     what the ad network's stand-in does with every ad: fill, fail, timeout, skip,\n"
         "                    video-error or video-error-close\n"
         "  --deep-link URL   the application is opened by that link\n"
         "  --notification-permission P  whether the game may post notifications: allowed, denied, refused\n"
         "                    (at once, without asking) or pending (a request waits for the script's answer)\n"
         "  --tap-notification CHANNEL   the application is opened by tapping the latest notification of the\n"
         "                    channel that was delivered (<data-dir>/platform/notifications.json)\n";
}

// Expects the options alone, since a program name in front would be refused as unknown. When an
// option is repeated the last value holds, except for screenshots, which add up.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args) {
  RunnerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like: in "--script --input", the script's name is "--input". The
    // reference a still names the option after i has moved.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw RunnerOptionsError("Missing value for " + a);
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--analytics") {
      o.analytics = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still throws.
      o.help = true;
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--frames") {
      o.frames = ParseNumber<long long>(a, value());
      if (*o.frames < 0) throw RunnerOptionsError("--frames must not be negative");
    } else if (a == "--seconds") {
      o.seconds = ParseNumber<double>(a, value());
      if (*o.seconds < 0) throw RunnerOptionsError("--seconds must not be negative");
    } else if (a == "--clock") {
      o.clock = value();
    } else if (a == "--seed") {
      // Parsed as unsigned, so a negative seed is refused as an invalid value.
      o.seed = ParseNumber<uint64_t>(a, value());
    } else if (a == "--device") {
      o.device = value();
      if (o.device != "phone" && o.device != "tablet") throw RunnerOptionsError("--device must be phone or tablet");
    } else if (a == "--screen") {
      const std::string& s = value();
      // "1080x1920" splits at index 4 into 1080 and 1920; the separator must be a lower-case x.
      const size_t x = s.find('x');
      if (x == std::string::npos) throw RunnerOptionsError("--screen must be WxH, got '" + s + "'");
      o.screenWidth = ParseNumber<int>(a, s.substr(0, x));
      o.screenHeight = ParseNumber<int>(a, s.substr(x + 1));
      if (*o.screenWidth <= 0 || *o.screenHeight <= 0) throw RunnerOptionsError("--screen must be positive");
    } else if (a == "--scale") {
      o.scale = ParseNumber<float>(a, value());
      // Written as a negation so that NaN, which compares false with everything, is refused too.
      if (!(*o.scale > 0)) throw RunnerOptionsError("--scale must be positive");
    } else if (a == "--language") {
      o.language = value();
      if (o.language->empty()) throw RunnerOptionsError("--language needs a language code");
    } else if (a == "--ads") {
      o.ads = value();
      // Needed only for the check; the option keeps the text.
      Sdk::AdOutcome outcome;
      if (!Sdk::ParseAdOutcome(*o.ads, outcome))
        throw RunnerOptionsError("--ads must be fill, fail, timeout, skip, video-error or video-error-close, got '" +
                                 *o.ads + "'");
    } else if (a == "--deep-link") {
      o.deepLink = value();
    } else if (a == "--notification-permission") {
      o.notificationPermission = value();
      // PrepareRun parses this text again and uses the result unchecked, so an unknown name has to
      // be stopped here.
      if (!LocalNotifications::ParsePermission(*o.notificationPermission))
        throw RunnerOptionsError("--notification-permission must be allowed, denied, refused or pending, got '" +
                                 *o.notificationPermission + "'");
    } else if (a == "--tap-notification") {
      o.tapNotification = value();
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--input") {
      o.input = value();
    } else if (a == "--screenshot") {
      const std::string& s = value();
      // Splitting at the first colon lets the file name hold more of them: "2.5:C:/a.png" gives
      // 2.5 and "C:/a.png".
      const size_t colon = s.find(':');
      if (colon == std::string::npos || colon + 1 >= s.size())
        throw RunnerOptionsError("--screenshot must be SECONDS:FILE, got '" + s + "'");
      const double seconds = ParseNumber<double>(a, s.substr(0, colon));
      // from_chars also reads "nan" and "inf"; the negated comparison refuses the first and
      // isfinite the second.
      if (!(seconds >= 0) || !std::isfinite(seconds))
        throw RunnerOptionsError("--screenshot seconds must be a time of 0 or more");
      o.screenshots.push_back({seconds, s.substr(colon + 1)});
    } else {
      throw RunnerOptionsError("Unknown option: " + a);
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (o.frames && o.seconds) throw RunnerOptionsError("--frames and --seconds exclude each other");
  return o;
}

}  // namespace Engine
