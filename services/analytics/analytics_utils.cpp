/*
 * Forwards resource, progression and design events to the analytics SDK, turning enum arguments
 * into texts on the way. The enum overload for item ids ends in the text overload, so resource
 * events reach the SDK through one call. The context and the custom fields live in a service that
 * State() looks up in the current application.
 */
#include "services/analytics/analytics_utils.h"

#include "engine/core/application.h"

namespace Velmo::Analytics {
namespace {

using Engine::Sdk::AnalyticsSdk;

struct UtilsState final : Engine::Service {
  std::optional<AnalyticsUtils::AnalyticsContext> context;
  std::map<std::string, std::string> customFields;
};

UtilsState& State() { return Engine::Application::Current().GetService<UtilsState>(); }

}  // namespace

void AnalyticsUtils::Init() {
  // Replaces a context left by an earlier call; until the first call Context() returns an empty
  // optional.
  State().context.emplace();
  State().context->Init();
}

const std::optional<AnalyticsUtils::AnalyticsContext>& AnalyticsUtils::Context() { return State().context; }
std::map<std::string, std::string>& AnalyticsUtils::AnalyticsCustomFields() { return State().customFields; }

void AnalyticsUtils::AnalyticsResourceEvent(Engine::Sdk::ResourceFlow flow, AnalyticsCurrency currency, int amount,
                                            AnalyticsItemTypes itemType, const std::string& itemId) {
  // A float holds whole numbers exactly up to 16,777,216; larger amounts may be rounded.
  AnalyticsSdk::AddResourceEvent(flow, ToString(currency), static_cast<float>(amount), ToString(itemType), itemId);
}

void AnalyticsUtils::AnalyticsResourceEvent(Engine::Sdk::ResourceFlow flow, AnalyticsCurrency currency, int amount,
                                            AnalyticsItemTypes itemType, AnalyticsItemIds itemId) {
  // The enumeration has no members, so no value has a name: its number stands in for it.
  AnalyticsResourceEvent(flow, currency, amount, itemType, std::to_string(static_cast<int>(itemId)));
}

void AnalyticsUtils::AnalyticsProgressionEvent(Engine::Sdk::ProgressionStatus status, const std::string& progression01) {
  AnalyticsSdk::AddProgressionEvent(status, progression01);
}

void AnalyticsUtils::AnalyticsProgressionEvent(Engine::Sdk::ProgressionStatus status, const std::string& progression01,
                                               const std::string& progression02) {
  AnalyticsSdk::AddProgressionEvent(status, progression01, progression02);
}

void AnalyticsUtils::AnalyticsDesignEvent(const std::string& eventId) { AnalyticsSdk::AddDesignEvent(eventId); }

void AnalyticsUtils::AnalyticsDesignEvent(const std::string& eventId, float value) {
  AnalyticsSdk::AddDesignEvent(eventId, value);
}

std::string AnalyticsUtils::GetFPSCategory(float fps) {
  const char* bucket = "10-";
  // Runs from the highest bound down and the first hit wins, so the order matters: 59.7 gives
  // "60", 59.4 gives "50-60", and 9.9 passes no test and keeps "10-".
  if (fps >= 60.5f) bucket = "60-x";
  else if (fps >= 59.5f) bucket = "60";
  else if (fps >= 50) bucket = "50-60";
  else if (fps >= 40) bucket = "40-50";
  else if (fps >= 30) bucket = "30-40";
  else if (fps >= 20) bucket = "20-30";
  else if (fps >= 15) bucket = "15-20";
  else if (fps >= 10) bucket = "10-15";
  return std::string(ANALYTICS_DE_LEVEL_FPS) + ":" + bucket;
}

// The argument is ignored, so a second currency would also be sent as "hint" until this function
// tells them apart.
const char* AnalyticsUtils::ToString(AnalyticsCurrency) { return "hint"; }

const char* AnalyticsUtils::ToString(AnalyticsItemTypes itemType) {
  return itemType == AnalyticsItemTypes::bonusHintButton ? "bonusHintButton" : "hintButton";
}

}  // namespace Velmo::Analytics
