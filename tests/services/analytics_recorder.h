#pragma once
// Records the analytics events sent while it lives, by name, with the parameters of the last
// event of each name as texts.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "services/analytics/velmo_analytics.h"

namespace Testing {

class AnalyticsRecorder final : public Velmo::Analytics::VelmoAnalytics::IAnalyticsLogger {
 public:
  AnalyticsRecorder() { Velmo::Analytics::VelmoAnalytics::SetupAnalyticsLogger({this}); }
  ~AnalyticsRecorder() override { Velmo::Analytics::VelmoAnalytics::RemoveAnalyticsLogger(this); }
  void LogEvent(const std::string& name, const Velmo::Analytics::VelmoAnalytics::Parameters& parameters) override {
    names.push_back(name);
    auto& values = last[name];
    values.clear();
    using A = Velmo::Analytics::VelmoAnalytics;
    for (const auto& p : parameters) {
      if (!p) continue;
      if (auto* text = dynamic_cast<const A::AnalyticsParameterString*>(p.get()))
        values[p->Name] = text->Value.value_or("");
      else if (auto* number = dynamic_cast<const A::AnalyticsParameterInt*>(p.get()))
        values[p->Name] = std::to_string(number->Value);
      else if (auto* wide = dynamic_cast<const A::AnalyticsParameterLong*>(p.get()))
        values[p->Name] = std::to_string(wide->Value);
      else
        values[p->Name] = p->ToString();
    }
  }
  bool Has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
  void Clear() {
    names.clear();
    last.clear();
  }
  std::vector<std::string> names;
  // The parameters of the last event of each name, as their texts.
  std::map<std::string, std::map<std::string, std::string>> last;
};

}  // namespace Testing
