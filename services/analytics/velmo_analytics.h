#pragma once
// VelmoAnalytics: the one door through which the game reports analytics events. An event is a
// snake-case name and an ordered list of typed, named parameters. The facade appends the
// global parameters, drops null parameters and texts without a value (one error line each),
// writes one debug line, hands the event to the analytics SDK's recorder and then to every
// registered logger, in registration order.
//
//   VelmoAnalytics::LogEvent("gem_popup_open", {VelmoAnalytics::Parameter("gem_id", "g1"),
//                                               VelmoAnalytics::Parameter("special_gem", 1)});
//
// A logger that throws is logged and skipped; the others and the caller go on. Main thread;
// the lists belong to the running application.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json.h"

namespace Velmo::Analytics {

class VelmoAnalytics {
 public:
  class AnalyticsParameter {
   public:
    explicit AnalyticsParameter(std::string name) : Name(std::move(name)) {}
    virtual ~AnalyticsParameter() = default;
    // The text form of the debug line.
    virtual std::string ToString() const = 0;
    std::string Name;
  };
  class AnalyticsParameterString final : public AnalyticsParameter {
   public:
    AnalyticsParameterString(std::string name, std::optional<std::string> value)
        : AnalyticsParameter(std::move(name)), Value(std::move(value)) {}
    std::string ToString() const override;
    std::optional<std::string> Value;
  };
  class AnalyticsParameterBool final : public AnalyticsParameter {
   public:
    AnalyticsParameterBool(std::string name, bool value) : AnalyticsParameter(std::move(name)), Value(value) {}
    std::string ToString() const override;
    bool Value;
  };
  class AnalyticsParameterLong final : public AnalyticsParameter {
   public:
    AnalyticsParameterLong(std::string name, int64_t value) : AnalyticsParameter(std::move(name)), Value(value) {}
    std::string ToString() const override;
    int64_t Value;
  };
  class AnalyticsParameterInt final : public AnalyticsParameter {
   public:
    AnalyticsParameterInt(std::string name, int32_t value) : AnalyticsParameter(std::move(name)), Value(value) {}
    std::string ToString() const override;
    int32_t Value;
  };
  class AnalyticsParameterDouble final : public AnalyticsParameter {
   public:
    AnalyticsParameterDouble(std::string name, double value) : AnalyticsParameter(std::move(name)), Value(value) {}
    std::string ToString() const override;  // the class's name, as an object without a text of its own
    double Value;
  };

  // A parameter slot; null entries may come in and are dropped.
  using ParameterPtr = std::shared_ptr<const AnalyticsParameter>;
  using Parameters = std::vector<ParameterPtr>;
  using AnalyticsParameterProvider = std::function<ParameterPtr()>;

  class IAnalyticsLogger {
   public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
  };

  // Replaces the logger list by these loggers, in this order. A logger removes itself
  // (RemoveAnalyticsLogger) before it goes.
  static void SetupAnalyticsLogger(std::vector<IAnalyticsLogger*> loggers);
  static void RemoveAnalyticsLogger(IAnalyticsLogger* logger);
  static const std::vector<IAnalyticsLogger*>& Loggers();
  static std::vector<AnalyticsParameterProvider>& GlobalParameterProviders();

  static void LogEvent(const std::string& name, const Parameters& parameters);

  static ParameterPtr Parameter(std::string name, std::optional<std::string> value);
  static ParameterPtr Parameter(std::string name, const char* value);
  static ParameterPtr Parameter(std::string name, bool value);
  static ParameterPtr Parameter(std::string name, int64_t value);
  static ParameterPtr Parameter(std::string name, int32_t value);
};

// How parameters become members of the event backend's JSON payload.
class VelmoAnalyticsParameterExtensions {
 public:
  // Ints, doubles and longs as numbers, texts as texts (null when without a value), bools as the
  // integer 1 or 0; an unknown kind as the text "Parameter is not null but is of an unknown
  // type"; a null parameter as ("Null", "Parameter was null").
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameter* p);
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameterInt& p);
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameterDouble& p);
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameterLong& p);
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameterString& p);
  static std::pair<std::string, Engine::Json::Value> AWSToParameter(const VelmoAnalytics::AnalyticsParameterBool& p);
};

}  // namespace Velmo::Analytics
