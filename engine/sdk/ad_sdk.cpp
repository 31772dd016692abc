/*
 * Imitates an ad network inside the application: calls are recorded, and their outcomes come from
 * profiles in the test controls. A load copies its profile and queues an answer with a due time;
 * the per-frame Step delivers due answers and then advances the shown video. Show and ShowAt make
 * an ad the current video or banner, which the ad screen reads back to draw it and to route taps.
 * An ad's own events go through MainThread::Post, while load answers are called straight from
 * Step. Init must come before Start for a start to succeed.
 */
#include "engine/sdk/ad_sdk.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/sdk/ad_screen.h"

namespace Engine::Sdk {
namespace {

// These strings end up in recorded call names: "RewardVideo" gives "LoadRewardVideoAd", the name
// of the public method, though the enumerator says RewardedVideo.
const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedVideo: return "RewardVideo";
    case AdKind::FullScreenVideo: return "FullScreenVideo";
    case AdKind::ExpressBanner: return "ExpressBanner";
  }
  return "";
}

struct PendingAnswer {
  // In seconds of Time::UnscaledTime, so pausing or slowing the game's time does not delay an
  // answer.
  double at = 0;
  std::function<void()> answer;
};

struct AdSdkState final : Service {
  AdSdkState() {
    frameSystem = Application::Current().AddSystem(Application::Stage::Update, -100, [this] { Step(); });
    AdScreen::Attach();
  }
  void Step() {
    const double now = Time::UnscaledTime();
    // Due answers are moved out before the first one runs, because a listener may start another
    // load and so append to answers, which would invalidate the iterator. Such a load waits for a
    // later Step even with no latency. Answers due in the same Step run in the order they were
    // queued, not by due time.
    std::vector<PendingAnswer> due;
    for (auto it = answers.begin(); it != answers.end();) {
      if (it->at <= now) {
        due.push_back(std::move(*it));
        it = answers.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& pending : due) pending.answer();
    if (video) {
      auto shown = video;  // a listener may replace it
      shown->Step(Time::UnscaledDeltaTime());
      // Dropped only if it is still the current video; one shown by a listener in the meantime
      // must stay.
      if (!shown->IsShowing() && video == shown) video.reset();
    }
  }
  CallRecorder& GetRecorder() {
    if (!recorder) recorder = std::make_unique<CallRecorder>("ads");
    return *recorder;
  }

  Application::SystemId frameSystem = 0;
  std::unique_ptr<CallRecorder> recorder;
  AdSdk::TestControls controls;
  bool initialised = false, started = false;
  int nextId = 1;
  std::vector<PendingAnswer> answers;
  // Owning references, so an ad on screen lives on even if the game lets go of it. A closed banner
  // stays here until it is disposed or another one is shown.
  std::shared_ptr<Ad> video, banner;
};

AdSdkState& State() { return Application::Current().GetService<AdSdkState>(); }

AdFormatProfile& ProfileOf(AdKind kind) {
  auto& controls = State().controls;
  switch (kind) {
    case AdKind::RewardedVideo: return controls.rewarded;
    case AdKind::FullScreenVideo: return controls.interstitial;
    case AdKind::ExpressBanner: return controls.banner;
  }
  return controls.rewarded;
}

Json::Value SlotJson(const AdSlot& slot) {
  Json::Value value = Json::Value::object();
  value["codeId"] = slot.codeId;
  value["userId"] = slot.userId;
  // One non-zero side is enough to record both, so 320 x 0 is written as it stands while a slot
  // without a size leaves both out.
  if (slot.expressWidth || slot.expressHeight) {
    value["expressWidth"] = slot.expressWidth;
    value["expressHeight"] = slot.expressHeight;
  }
  value["settings"] = slot.settings;
  return value;
}

void Load(AdKind kind, const AdSlot& slot, AdSdk::LoadListener<Ad> listener) {
  auto& state = State();
  const std::string call = std::string("Load") + KindName(kind) + "Ad";
  state.GetRecorder().Record(call, Json::Value::object({{"slot", SlotJson(slot)}}));
  // A copy, so later changes to the controls do not reach a load already under way, and a forced
  // failure below affects this call only.
  AdFormatProfile profile = ProfileOf(kind);
  if (state.GetRecorder().ShouldFail(call)) profile.outcome = AdOutcome::Fail;
  // No answer is queued, so neither success nor error is ever reported. A forced failure has
  // already replaced the outcome by now and does get its error.
  if (profile.outcome == AdOutcome::Timeout) return;
  PendingAnswer load;
  // With a latency of 2, a load made at 10.0 is answered by the first Step at or after 12.0. Even
  // with zero latency the listener is not called from inside Load.
  load.at = Time::UnscaledTime() + profile.latencySeconds;
  if (profile.outcome == AdOutcome::Fail) {
    load.answer = [listener, profile] {
      if (listener.onError) listener.onError(profile.errorCode, profile.errorMessage);
    };
  } else {
    // Made now rather than when the answer is due, so ids follow the order of the load calls;
    // failed and timed-out loads use none. The skip and video error outcomes load normally and
    // matter only once the ad is shown.
    auto ad = std::make_shared<Ad>(kind, slot, profile, state.nextId++);
    load.answer = [listener, ad] {
      if (listener.onLoaded) listener.onLoaded(ad);
      if (listener.onCached) listener.onCached(ad);
    };
  }
  state.answers.push_back(std::move(load));
}

}  // namespace

// The match is exact, including case; an unknown name leaves outcome untouched.
bool ParseAdOutcome(const std::string& name, AdOutcome& outcome) {
  static const std::pair<const char*, AdOutcome> names[] = {
      {"fill", AdOutcome::Fill},   {"fail", AdOutcome::Fail},
      {"timeout", AdOutcome::Timeout}, {"skip", AdOutcome::Skip},
      {"video-error", AdOutcome::VideoError}, {"video-error-close", AdOutcome::VideoErrorAndClose}};
  for (const auto& [text, value] : names)
    if (name == text) {
      outcome = value;
      return true;
    }
  return false;
}

Json::Value AdSdkConfig::ToJson() const {
  return Json::Value::object({{"appId", appId},
                              {"appName", appName},
                              {"useMediation", useMediation},
                              {"debug", debug},
                              {"paid", paid},
                              {"titleBarTheme", titleBarTheme},
                              {"keywords", keywords},
                              {"privacy", Json::Value::object({{"canUseWifiState", privacy.canUseWifiState},
                                                               {"canUseLocation", privacy.canUseLocation},
                                                               {"appList", privacy.appList},
                                                               {"canUsePhoneState", privacy.canUsePhoneState},
                                                               {"canUseWriteExternal", privacy.canUseWriteExternal},
                                                               {"canUseAndroidId", privacy.canUseAndroidId},
                                                               {"mediationCanUseOaid", privacy.mediationCanUseOaid},
                                                               {"customAdvertisingId", privacy.customAdvertisingId}})}});
}

Ad::Ad(AdKind kind, AdSlot slot, AdFormatProfile profile, int id)
    : kind_(kind), slot_(std::move(slot)), profile_(std::move(profile)), id_(id) {}

// Listeners are optional, and calling an empty std::function would throw.
void Ad::Post(const std::function<void()>& callback) {
  if (callback) MainThread::Post(callback);
}

void Ad::SetSlideIntervalTime(int milliseconds) {
  State().GetRecorder().Record("SetSlideIntervalTime", Json::Value::object({{"ad", id_}, {"milliseconds", milliseconds}}));
}

void Ad::Show() {
  auto& state = State();
  // Recorded before the checks, so calls that have no effect appear in the record too.
  state.GetRecorder().Record("Show", Json::Value::object({{"ad", id_}, {"kind", KindName(kind_)}}));
  if (disposed_ || showing_ || kind_ == AdKind::ExpressBanner) return;
  showing_ = true;
  remaining_ = profile_.videoSeconds;
  // A skipping player leaves halfway: a 30 second video ends when 15 seconds remain. -1 means no
  // skip, since remaining_ never drops below zero.
  skipAt_ = profile_.outcome == AdOutcome::Skip ? profile_.videoSeconds / 2 : -1;
  // shared_from_this needs the ad to be owned by a shared_ptr already, as those made by Load are.
  state.video = shared_from_this();
  Post(video_.onShow);
  // onShow has been posted even for a video that fails. The plain error posts no onClose, so a
  // game waiting for it alone would wait on; the other outcome posts both.
  if (profile_.outcome == AdOutcome::VideoError || profile_.outcome == AdOutcome::VideoErrorAndClose) {
    showing_ = false;
    Post(video_.onVideoError);
    if (profile_.outcome == AdOutcome::VideoErrorAndClose) Post(video_.onClose);
  }
}

// Unlike Show, this accepts a banner that is already up: it moves it and posts onShow again.
void Ad::ShowAt(float x, float y) {
  State().GetRecorder().Record("ShowAt", Json::Value::object({{"ad", id_}, {"x", x}, {"y", y}}));
  if (disposed_ || kind_ != AdKind::ExpressBanner) return;
  showing_ = true;
  x_ = x;
  y_ = y;
  State().banner = shared_from_this();
  Post(banner_.onShow);
}

void Ad::Close() {
  if (!showing_) return;
  State().GetRecorder().Record("Close", Json::Value::object({{"ad", id_}}));
  // The banner is hidden but not disposed, so ShowAt can bring it back.
  if (kind_ == AdKind::ExpressBanner) {
    showing_ = false;
    Post(banner_.onClose);
    return;
  }
  EndVideo(true);
}

void Ad::Click() {
  if (!showing_) return;
  State().GetRecorder().Record("Click", Json::Value::object({{"ad", id_}}));
  Post(kind_ == AdKind::ExpressBanner ? banner_.onClicked : video_.onVideoBarClick);
}

// Posts no listener, and a second call is not recorded.
void Ad::Dispose() {
  if (disposed_) return;
  State().GetRecorder().Record("Dispose", Json::Value::object({{"ad", id_}, {"kind", KindName(kind_)}}));
  disposed_ = true;
  showing_ = false;
  auto& state = State();
  // Only the slot holding this very ad is emptied, so disposing of an old ad leaves a newer one
  // up. The slot may hold the last reference, which is why the members are set before it is reset.
  if (state.video.get() == this) state.video.reset();
  if (state.banner.get() == this) state.banner.reset();
}

// Time left is what makes a close a skip: closing with 12 seconds to go posts onSkippedVideo and
// then onClose, closing at zero posts onClose alone.
void Ad::EndVideo(bool closed) {
  showing_ = false;
  if (closed && remaining_ > 0) Post(video_.onSkippedVideo);
  Post(video_.onClose);
}

void Ad::Step(double realSeconds) {
  if (!showing_ || kind_ == AdKind::ExpressBanner) return;
  const double before = remaining_;
  remaining_ = std::max(0.0, remaining_ - realSeconds);
  // Tested before completion and returning at once, so a skipped video gives no onVideoComplete
  // and no reward.
  if (skipAt_ >= 0 && remaining_ <= skipAt_) {
    EndVideo(true);
    return;
  }
  // True only in the step that reaches zero, so completion is posted once per showing. showing_
  // stays true: the video remains on screen until it is closed.
  if (before > 0 && remaining_ <= 0) {
    Post(video_.onVideoComplete);
    // rewarded_ is not reset by Show, so an ad shown again gives no second reward.
    if (kind_ == AdKind::RewardedVideo && !rewarded_) {
      rewarded_ = true;
      // The lambda holds its own copy of the listener, so the reward can arrive after the ad is
      // gone.
      auto reward = video_.onRewardArrived;
      if (reward) MainThread::Post([reward] { reward(true, 0, Json::Value::object()); });
    }
  }
}

AdSdk::TestControls& AdSdk::Controls() { return State().controls; }
CallRecorder& AdSdk::Recorder() { return State().GetRecorder(); }

// An unknown name changes nothing. "skip" makes both video kinds skip while banners still fill;
// "timeout" applies to all three.
bool AdSdk::UseProfile(const std::string& name) {
  AdOutcome outcome;
  if (!ParseAdOutcome(name, outcome)) return false;
  auto& controls = Controls();
  controls.rewarded.outcome = controls.interstitial.outcome = outcome;
  // A banner is never played: the video outcomes leave it filling.
  controls.banner.outcome = outcome == AdOutcome::Fail || outcome == AdOutcome::Timeout ? outcome : AdOutcome::Fill;
  return true;
}

void AdSdk::Init(const AdSdkConfig& config) {
  State().GetRecorder().Record("Init", Json::Value::object({{"config", config.ToJson()}}));
  State().initialised = true;
}

void AdSdk::Start(std::function<void(bool success, const std::string& message)> callback) {
  auto& state = State();
  state.GetRecorder().Record("Start");
  if (state.controls.startNeverAnswers) return;
  // Settled when Start is called: an Init that comes before the answer but after this call does
  // not help.
  const bool success = state.initialised && state.controls.startSucceeds;
  auto answer = [callback = std::move(callback), success] {
    // Set only when the answer is delivered, so a first start leaves IsReady false until then, and
    // true by the time the callback runs.
    State().started = success;
    if (callback) callback(success, success ? "started" : "the SDK did not start");
  };
  // A delayed answer waits in the same queue as the loads; without a delay it skips that queue.
  if (state.controls.startLatencySeconds > 0)
    state.answers.push_back({Time::UnscaledTime() + state.controls.startLatencySeconds, std::move(answer)});
  else
    MainThread::Post(std::move(answer));
}

bool AdSdk::IsReady() { return State().started; }

void AdSdk::LoadRewardVideoAd(const AdSlot& slot, LoadListener<Ad> listener) {
  Load(AdKind::RewardedVideo, slot, std::move(listener));
}
void AdSdk::LoadFullScreenVideoAd(const AdSlot& slot, LoadListener<Ad> listener) {
  Load(AdKind::FullScreenVideo, slot, std::move(listener));
}
void AdSdk::LoadExpressBannerAd(const AdSlot& slot, LoadListener<Ad> listener) {
  Load(AdKind::ExpressBanner, slot, std::move(listener));
}

// May return a video that has ended but not yet been dropped, so callers check IsShowing.
std::shared_ptr<Ad> AdSdk::ShownVideo() { return State().video; }
std::shared_ptr<Ad> AdSdk::ShownBanner() { return State().banner; }

}  // namespace Engine::Sdk
