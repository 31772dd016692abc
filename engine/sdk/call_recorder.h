#pragma once
// CallRecorder: what an SDK stand-in was asked, in order. Every call is one JSON object, kept
// in memory and appended as one line to "<persistent>/sdk/<name>.jsonl", flushed at once, so a
// run killed at any moment leaves every earlier call readable (a torn last line is skipped when
// the file is read back). Secrets are never recorded in the clear: record Fingerprint(secret).
//
// It also holds the failures a test asks for: FailNext(call, n) makes the next n calls of that
// kind fail (ShouldFail says so and counts one down).
//
// The stand-ins of the analytics, attribution and ad SDKs each own one. Main thread.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace Engine::Sdk {

class CallRecorder {
 public:
  // Records into <persistent>/sdk/<name>.jsonl (the folder is made when missing).
  explicit CallRecorder(std::string_view name);

  // Records {"call": call, ...fields} (fields must be an object or null).
  void Record(std::string_view call, Json::Value fields = Json::Value::object());

  const std::vector<Json::Value>& Calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<Json::Value> CallsNamed(std::string_view call) const;
  const std::filesystem::path& File() const { return file_; }

  void FailNext(std::string_view call, int times = 1);
  // Whether this call of that kind is to fail; each true answer uses one up.
  bool ShouldFail(std::string_view call);

  // The calls of a record file, in order; a line that does not read (the torn end of a killed
  // run) is skipped. A missing file has none.
  static std::vector<Json::Value> ReadFile(const std::filesystem::path& file);
  // Enough of a secret to tell two apart, never enough to recover it: "md5:" and 8 hex digits.
  static std::string Fingerprint(std::string_view secret);

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::vector<Json::Value> calls_;
  std::map<std::string, int, std::less<>> failures_;
};

}  // namespace Engine::Sdk
