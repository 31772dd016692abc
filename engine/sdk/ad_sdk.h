#pragma once
// AdSdk: the engine's stand-in for the Chinese ad network's SDK (with its mediation layer). It
// is configured and started once, loads ads for slots (rewarded video, full-screen video,
// express banner) and hands back ad objects that are shown, closed and disposed. Every call is
// recorded ("<persistent>/sdk/ads.jsonl"); every listener runs on the main thread in a later
// frame, never inside the call that caused it.
//
// What each format does is a test control (Controls().rewarded, .interstitial, .banner):
//   Fill        the load answers with an ad after latencySeconds of real time
//   Fail        the load answers with errorCode and errorMessage after latencySeconds
//   Timeout     the load never answers
//   Skip        a shown video closes itself before its countdown ends (no reward)
//   VideoError  a shown video reports a video error and goes, without a close
//   VideoErrorAndClose  the same, followed by a close
// Recorder().FailNext("Load<Kind>", n) makes the next n loads of that kind fail whatever the
// profile. A shown video counts down videoSeconds of real time; a rewarded one grants its
// reward when the countdown ends; the player's close cross is Close(). What is shown is drawn
// and touched through AdScreen (ad_screen.h).
#include <functional>
#include <memory>
#include <string>

#include "engine/io/json.h"
#include "engine/sdk/call_recorder.h"

namespace Engine::Sdk {

enum class AdOutcome { Fill, Fail, Timeout, Skip, VideoError, VideoErrorAndClose };
// "fill", "fail", "timeout", "skip", "video-error", "video-error-close"; false when unknown.
bool ParseAdOutcome(const std::string& name, AdOutcome& outcome);

struct AdFormatProfile {
  AdOutcome outcome = AdOutcome::Fill;
  double latencySeconds = 0.5;
  int errorCode = 20001;
  std::string errorMessage = "no ad fill";
  double videoSeconds = 5;
};

struct AdSdkConfig {
  std::string appId;
  std::string appName;
  bool useMediation = true;
  bool debug = false;
  bool paid = false;
  int titleBarTheme = 0;
  std::string keywords;
  struct Privacy {
    bool canUseWifiState = false, canUseLocation = false, appList = false, canUsePhoneState = false,
         canUseWriteExternal = false, canUseAndroidId = false, mediationCanUseOaid = false;
    std::string customAdvertisingId;
  } privacy;
  Json::Value ToJson() const;
};

// One ad request. Settings the network reads but this stand-in only records go in `settings`.
struct AdSlot {
  std::string codeId;
  std::string userId;
  int expressWidth = 0;
  int expressHeight = 0;
  Json::Value settings = Json::Value::object();
};

enum class AdKind { RewardedVideo, FullScreenVideo, ExpressBanner };

struct VideoAdListener {
  std::function<void()> onShow, onVideoBarClick, onSkippedVideo, onVideoComplete, onClose, onVideoError;
  std::function<void(bool valid, int type, const Json::Value& extra)> onRewardArrived;
};

struct BannerAdListener {
  std::function<void()> onShow, onClicked, onClose;
  std::function<void(int code, const std::string& message)> onRenderFail;
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdKind kind, AdSlot slot, AdFormatProfile profile, int id);
  AdKind Kind() const { return kind_; }
  const AdSlot& Slot() const { return slot_; }
  int Id() const { return id_; }

  void SetVideoListener(VideoAdListener listener) { video_ = std::move(listener); }
  void SetBannerListener(BannerAdListener listener) { banner_ = std::move(listener); }
  void SetSlideIntervalTime(int milliseconds);

  // A video covers the screen; a banner shows with its top-left corner at a pixel position
  // counted from the screen's top-left, as the network does (drawn by AdScreen).
  void Show();
  void ShowAt(float x, float y);
  // The player's close cross (videos) or a tap on the banner.
  void Close();
  void Click();
  void Dispose();

  bool IsShowing() const { return showing_; }
  bool IsDisposed() const { return disposed_; }
  double RemainingSeconds() const { return remaining_; }
  float X() const { return x_; }
  float Y() const { return y_; }

  // Frame side: counts a shown video down by real seconds.
  void Step(double realSeconds);

 private:
  void Post(const std::function<void()>& callback);
  void EndVideo(bool closed);

  AdKind kind_;
  AdSlot slot_;
  AdFormatProfile profile_;
  int id_;
  VideoAdListener video_;
  BannerAdListener banner_;
  bool showing_ = false, disposed_ = false, rewarded_ = false;
  double remaining_ = 0, skipAt_ = -1;
  float x_ = 0, y_ = 0;
};

class AdSdk {
 public:
  struct TestControls {
    AdFormatProfile rewarded, interstitial, banner;
    bool startSucceeds = true;
    // Start answers in the next frame, or after this many seconds of real time, or never.
    double startLatencySeconds = 0;
    bool startNeverAnswers = false;
  };
  template <class T>
  struct LoadListener {
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(std::shared_ptr<T>)> onLoaded;
    std::function<void(std::shared_ptr<T>)> onCached;
  };

  static TestControls& Controls();
  static CallRecorder& Recorder();
  // Sets every format's outcome by name (the runner's --ads); false when unknown.
  static bool UseProfile(const std::string& name);

  static void Init(const AdSdkConfig& config);
  // Answers as Controls() say; the SDK is ready once it answered a success (after Init).
  static void Start(std::function<void(bool success, const std::string& message)> callback);
  static bool IsReady();

  static void LoadRewardVideoAd(const AdSlot& slot, LoadListener<Ad> listener);
  static void LoadFullScreenVideoAd(const AdSlot& slot, LoadListener<Ad> listener);
  static void LoadExpressBannerAd(const AdSlot& slot, LoadListener<Ad> listener);

  // The video on screen, if any, and the banner shown, if any.
  static std::shared_ptr<Ad> ShownVideo();
  static std::shared_ptr<Ad> ShownBanner();
};

}  // namespace Engine::Sdk
