#pragma once
// AnalyticsUtils: the few events that go straight to the analytics SDK (resource, progression
// and design events), outside the facade and the own backend, and the frame-rate buckets of
// the level-start design event.
#include <map>
#include <optional>
#include <string>

#include "engine/sdk/analytics_sdk.h"

namespace Velmo::Analytics {

class AnalyticsUtils {
 public:
  static constexpr const char* ANALYTICS_DE_LEVEL_FPS = "game:levelStartFps";

  enum class AnalyticsCurrency { hint = 0 };
  enum class AnalyticsItemTypes { hintButton = 0, bonusHintButton = 1 };
  // Item ids given by name; the game defines none.
  enum class AnalyticsItemIds {};

  // An empty record whose Init does nothing.
  struct AnalyticsContext {
    void Init() {}
  };

  static void Init();
  static const std::optional<AnalyticsContext>& Context();
  // Nothing fills it.
  static std::map<std::string, std::string>& AnalyticsCustomFields();

  static void AnalyticsResourceEvent(Engine::Sdk::ResourceFlow flow, AnalyticsCurrency currency, int amount,
                                     AnalyticsItemTypes itemType, const std::string& itemId);
  static void AnalyticsResourceEvent(Engine::Sdk::ResourceFlow flow, AnalyticsCurrency currency, int amount,
                                     AnalyticsItemTypes itemType, AnalyticsItemIds itemId);
  static void AnalyticsProgressionEvent(Engine::Sdk::ProgressionStatus status, const std::string& progression01);
  static void AnalyticsProgressionEvent(Engine::Sdk::ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02);
  static void AnalyticsDesignEvent(const std::string& eventId);
  static void AnalyticsDesignEvent(const std::string& eventId, float value);

  // "game:levelStartFps:" followed by the bucket of the frame rate ("60-x", "60", "50-60", ...,
  // "10-").
  static std::string GetFPSCategory(float fps);

  static const char* ToString(AnalyticsCurrency currency);
  static const char* ToString(AnalyticsItemTypes itemType);
};

}  // namespace Velmo::Analytics
