/*
 * Builds typed parameters and carries each event from the caller to its receivers. LogEvent
 * extends a copy of the caller's list with what the providers return, filters it, and gives the
 * same filtered list to the SDK recorder and the loggers. Parameter kinds are told apart by
 * dynamic_cast in both Recorded and AWSToParameter, so a new parameter class needs a branch in
 * each. Loggers are raw pointers that are not owned here and must stay alive while listed.
 */
#include "services/analytics/velmo_analytics.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/sdk/analytics_sdk.h"

namespace Velmo::Analytics {
namespace {

using P = VelmoAnalytics;

struct AnalyticsState final : Engine::Service {
  std::vector<P::IAnalyticsLogger*> loggers;
  std::vector<P::AnalyticsParameterProvider> providers;
};

AnalyticsState& State() { return Engine::Application::Current().GetService<AnalyticsState>(); }

std::string Quoted(const std::string& name, const std::string& value) { return "'" + name + "' : '" + value + "'"; }

// The parameter as the SDK recorder keeps it: name, kind and value.
Engine::Json::Value Recorded(const P::AnalyticsParameter& p) {
  // Stays "unknown" when no cast matches; the value is then the fallback text of AWSToParameter.
  const char* type = "unknown";
  if (dynamic_cast<const P::AnalyticsParameterString*>(&p)) type = "string";
  else if (dynamic_cast<const P::AnalyticsParameterBool*>(&p)) type = "bool";
  else if (dynamic_cast<const P::AnalyticsParameterLong*>(&p)) type = "long";
  else if (dynamic_cast<const P::AnalyticsParameterInt*>(&p)) type = "int";
  else if (dynamic_cast<const P::AnalyticsParameterDouble*>(&p)) type = "double";
  return {{"name", p.Name}, {"type", type}, {"value", VelmoAnalyticsParameterExtensions::AWSToParameter(&p).second}};
}

}  // namespace

// LogEvent drops texts without a value before it asks for this form, so the empty fallback shows
// only in direct calls.
std::string P::AnalyticsParameterString::ToString() const { return Quoted(Name, Value.value_or("")); }
std::string P::AnalyticsParameterBool::ToString() const { return Quoted(Name, Value ? "1" : "0"); }
std::string P::AnalyticsParameterLong::ToString() const { return Quoted(Name, std::to_string(Value)); }
std::string P::AnalyticsParameterInt::ToString() const { return Quoted(Name, std::to_string(Value)); }
// The debug line shows this fixed text in place of the number; the recorder still gets Value.
std::string P::AnalyticsParameterDouble::ToString() const {
  return "Velmo.Analytics.VelmoAnalytics+AnalyticsParameterDouble";
}

void VelmoAnalytics::SetupAnalyticsLogger(std::vector<IAnalyticsLogger*> loggers) {
  State().loggers = std::move(loggers);
}

void VelmoAnalytics::RemoveAnalyticsLogger(IAnalyticsLogger* logger) {
  // The list belongs to the application, so without a current one there is nothing to remove from.
  if (!Engine::Application::HasCurrent()) return;
  auto& loggers = State().loggers;
  // Takes out every entry equal to this pointer and keeps the others in order; an unlisted logger
  // changes nothing.
  loggers.erase(std::remove(loggers.begin(), loggers.end(), logger), loggers.end());
}

const std::vector<P::IAnalyticsLogger*>& VelmoAnalytics::Loggers() { return State().loggers; }
std::vector<P::AnalyticsParameterProvider>& VelmoAnalytics::GlobalParameterProviders() { return State().providers; }

void VelmoAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
  AnalyticsState& state = State();
  Parameters working = parameters;
  // Providers run anew for each event, after the caller's parameters. They must not change the
  // provider list, which this loop walks directly.
  for (const auto& provider : state.providers) working.push_back(provider());

  std::vector<std::string> texts;
  // The index moves on only past a kept entry, because an erase slides the next one into its
  // place. Error lines therefore count in the shortened list: for null, null, x both report index
  // 0.
  for (size_t i = 0; i < working.size();) {
    // A dynamic_cast of a null pointer gives null, so this may come before the null check.
    const auto* text = dynamic_cast<const AnalyticsParameterString*>(working[i].get());
    if (!working[i]) {
      Engine::Debug::LogError(Engine::DotNet::Format("Analytics event '{0}' has a null parameter at index {1}", name,
                                                     static_cast<int64_t>(i)));
    } else if (text && !text->Value) {
      Engine::Debug::LogError(Engine::DotNet::Format("Analytics event '{0}' has a null parameter at index {1} for parameter {2}",
                                                     name, static_cast<int64_t>(i), text->Name));
    } else {
      texts.push_back(working[i]->ToString());
      ++i;
      continue;
    }
    working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
  }

  std::string line = "Analytics event '" + name + "' log";
  if (!texts.empty()) {
    line += " : ";
    // Runs backwards, so the last parameter comes first: a, b, c gives "c // b // a".
    for (size_t i = texts.size(); i-- > 0;) line += texts[i] + (i > 0 ? " // " : "");
  }
  Engine::Debug::Log(line);

  Engine::Json::Value recorded = Engine::Json::Value::array();
  for (const auto& p : working) recorded.push_back(Recorded(*p));
  Engine::Sdk::AnalyticsSdk::RecordAppEvent(name, std::move(recorded));

  // A copy: a logger may register or remove loggers while it runs.
  const std::vector<IAnalyticsLogger*> loggers = state.loggers;
  // A logger removed during this pass is still called from the copy, so it must outlive the event.
  for (IAnalyticsLogger* logger : loggers) {
    try {
      logger->LogEvent(name, working);
    } catch (const std::exception& e) {
      Engine::Debug::LogError("Analytics logger failed on event '" + name + "': " + e.what());
    }
  }
}

P::ParameterPtr VelmoAnalytics::Parameter(std::string name, std::optional<std::string> value) {
  return std::make_shared<AnalyticsParameterString>(std::move(name), std::move(value));
}
// Without this overload a character pointer would turn into a bool, a standard conversion that
// beats the one to std::optional. Null is tested first because a std::string must not be built
// from it.
P::ParameterPtr VelmoAnalytics::Parameter(std::string name, const char* value) {
  return Parameter(std::move(name), value ? std::optional<std::string>(value) : std::nullopt);
}
P::ParameterPtr VelmoAnalytics::Parameter(std::string name, bool value) {
  return std::make_shared<AnalyticsParameterBool>(std::move(name), value);
}
P::ParameterPtr VelmoAnalytics::Parameter(std::string name, int64_t value) {
  return std::make_shared<AnalyticsParameterLong>(std::move(name), value);
}
P::ParameterPtr VelmoAnalytics::Parameter(std::string name, int32_t value) {
  return std::make_shared<AnalyticsParameterInt>(std::move(name), value);
}

using Pair = std::pair<std::string, Engine::Json::Value>;

Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameter* p) {
  if (!p) return {"Null", "Parameter was null"};
  // The parameter classes are final siblings, so at most one cast succeeds and the order of these
  // tests has no effect.
  if (auto* v = dynamic_cast<const P::AnalyticsParameterInt*>(p)) return AWSToParameter(*v);
  if (auto* v = dynamic_cast<const P::AnalyticsParameterDouble*>(p)) return AWSToParameter(*v);
  if (auto* v = dynamic_cast<const P::AnalyticsParameterLong*>(p)) return AWSToParameter(*v);
  if (auto* v = dynamic_cast<const P::AnalyticsParameterString*>(p)) return AWSToParameter(*v);
  if (auto* v = dynamic_cast<const P::AnalyticsParameterBool*>(p)) return AWSToParameter(*v);
  return {p->Name, "Parameter is not null but is of an unknown type"};
}
Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameterInt& p) { return {p.Name, p.Value}; }
Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameterDouble& p) { return {p.Name, p.Value}; }
Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameterLong& p) { return {p.Name, p.Value}; }
Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameterString& p) {
  return {p.Name, p.Value ? Engine::Json::Value(*p.Value) : Engine::Json::Value()};
}
Pair VelmoAnalyticsParameterExtensions::AWSToParameter(const P::AnalyticsParameterBool& p) {
  // The integers make the JSON value a number; passing the bool itself would make it true or
  // false.
  return {p.Name, p.Value ? 1 : 0};
}

}  // namespace Velmo::Analytics
