/*
 * Turns each call into one JSON object that goes to a line file and to a list in memory, and keeps
 * a count per call name of failures still to be given. The list holds this recorder's calls alone,
 * while the file is opened for appending and also keeps those of earlier runs.
 */
#include "engine/sdk/call_recorder.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/paths.h"

namespace Engine::Sdk {

CallRecorder::CallRecorder(std::string_view name) {
  const std::filesystem::path folder = std::filesystem::path(Paths::Persistent()) / "sdk";
  file_ = folder / (std::string(name) + ".jsonl");
  try {
    Files::CreateFolder(folder);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("[SDK] Calls are not recorded to disk: ") + e.what());
  }
  // If the file cannot be opened the stream stays in a failed state, and Record then keeps calls
  // in memory alone.
  out_.open(file_, std::ios::app | std::ios::binary);
}

void CallRecorder::Record(std::string_view call, Json::Value fields) {
  Json::Value entry = Json::Value::object();
  // The name goes in before the fields, so a field with the key "call" would replace it.
  entry["call"] = std::string(call);
  if (fields.is_object())
    for (auto& [key, value] : fields.items()) entry[key] = value;
  if (out_) {
    // A torn write can only cut this line: the ones before it were flushed whole.
    out_ << Json::Write(entry) << '\n';
    out_.flush();
  }
  calls_.push_back(std::move(entry));
}

std::vector<Json::Value> CallRecorder::CallsNamed(std::string_view call) const {
  std::vector<Json::Value> found;
  for (const auto& entry : calls_)
    if (entry.value("call", "") == call) found.push_back(entry);
  return found;
}

// Sets the count instead of adding to it: 3 followed by 1 leaves 1, and 0 cancels.
void CallRecorder::FailNext(std::string_view call, int times) { failures_[std::string(call)] = times; }

bool CallRecorder::ShouldFail(std::string_view call) {
  auto it = failures_.find(call);
  if (it == failures_.end() || it->second <= 0) return false;
  // After FailNext(call, 2) the answers are true, true, then false.
  --it->second;
  return true;
}

std::vector<Json::Value> CallRecorder::ReadFile(const std::filesystem::path& file) {
  std::vector<Json::Value> calls;
  if (!Files::Exists(file)) return calls;
  std::istringstream in(Files::ReadAllText(file));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    try {
      Json::Value entry = Json::Parse(line);
      if (entry.is_object()) calls.push_back(std::move(entry));
    } catch (const JsonError&) {
      // the torn end of a run that was killed mid-write
    }
  }
  return calls;
}

std::string CallRecorder::Fingerprint(std::string_view secret) { return "md5:" + Md5Hex(secret).substr(0, 8); }

}  // namespace Engine::Sdk
