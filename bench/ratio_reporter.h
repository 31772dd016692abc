#pragma once
// A console reporter that keeps each case's time (its median when repeated), so a benchmark
// can print the ratio of a case to its floor after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  // Prints "<label> ratio A/B: r" when both cases ran.
  void PrintRatio(const std::string& label, const std::string& a, const std::string& b) const {
    auto x = times.find(a), y = times.find(b);
    if (x != times.end() && y != times.end() && y->second > 0)
      std::printf("%s ratio Sparvo/Floor: %.2f\n", label.c_str(), x->second / y->second);
  }
  std::map<std::string, double> times;
};

}  // namespace Bench
