/*
 * Keeps weighted progress in two levels of maps keyed by name. Adding entries also maintains a
 * running weight total per level, and GetCompletion divides by these totals when asked, so nothing
 * is cached and a new entry can lower the result.
 */
#include "shell/loading/loading_progress_handler.h"

#include <algorithm>
#include <stdexcept>

namespace Velmo::Sparvo {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

template <class Map, class Value>
void InsertNew(Map& map, const std::string& key, Value value) {
  if (!map.emplace(key, std::move(value)).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

template <class Map>
auto& Find(Map& map, const std::string& key) {
  const auto it = map.find(key);
  if (it == map.end()) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
  return it->second;
}

}  // namespace

float LoadingProgressHandler::LoadingPart::GetCompletion() const {
  // The negated test also catches a NaN total.
  if (Data.empty() || !(TotalDataWeight > 0)) return 0;
  float sum = 0;
  for (const auto& [name, data] : Data) sum += data.Weight * data.Completion;
  return Clamp01(sum / TotalDataWeight);
}

void LoadingProgressHandler::AddPart(const std::string& part, float weight) {
  // Inserted first: a duplicate name throws before the total changes.
  InsertNew(parts_, part, LoadingPart{{}, weight, 0});
  totalPartsWeight_ += weight;
}

void LoadingProgressHandler::AddSubPart(const std::string& part, const std::string& subPart, float weight) {
  LoadingPart& p = Part(part);
  InsertNew(p.Data, subPart, LoadingData{weight, 0});
  p.TotalDataWeight += weight;
}

void LoadingProgressHandler::SetCompletion(const std::string& part, const std::string& subPart, float completion) {
  Find(Part(part).Data, subPart).Completion = Clamp01(completion);
}

float LoadingProgressHandler::GetCompletion() const {
  if (parts_.empty() || !(totalPartsWeight_ > 0)) return 0;
  float sum = 0;
  // A part without sub-parts counts as 0 but keeps its weight: with weights 5 and 1, the first
  // complete and the second empty, the result is 5/6.
  for (const auto& [name, part] : parts_) sum += part.Weight * part.GetCompletion();
  return Clamp01(sum / totalPartsWeight_);
}

LoadingProgressHandler::LoadingPart& LoadingProgressHandler::Part(const std::string& part) { return Find(parts_, part); }

}  // namespace Velmo::Sparvo
