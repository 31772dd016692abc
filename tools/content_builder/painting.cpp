/*
 * Slot colours go through two nearest-gem passes: the first counts gem names over the whole
 * palette, the second assigns each slot a gem among the surviving names. Slots and colours are
 * matched by index, and the steps carry those indices on into the step text. PaintSteps adds
 * suffix letters to keys, so later lookups by gem key go through BareKey.
 */
#include "tools/content_builder/painting.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace ContentBuilder {

namespace {

// Returns null when no gem passes the name filter, and PaintSteps dereferences the result. That
// holds because each base and special colour exists in every cut, so a kept name is found for any
// slot, given maxColours of at least 1.
const GemSpec* Nearest(const std::vector<const GemSpec*>& gems, Lab lab, const std::set<std::string>* names) {
  const GemSpec* best = nullptr;
  float bestD = 0;
  for (const GemSpec* gem : gems) {
    if (names && !names->count(gem->name)) continue;
    const float d = Distance2(lab, gem->lab);
    if (!best || d < bestD) best = gem, bestD = d;
  }
  return best;
}

}  // namespace

std::vector<Step> PaintSteps(const std::vector<SlotSpec>& slots, const std::vector<Rgb>& colours, const Palette& palette,
                             const PaintOptions& options) {
  std::vector<Lab> labs;
  labs.reserve(colours.size());
  for (Rgb c : colours) labs.push_back(ToLab(c));

  // First pass over the whole palette; the level keeps its most used colours (by gem name, which
  // names one colour in every cut).
  std::map<std::string, int> uses;
  for (size_t i = 0; i < slots.size(); ++i) uses[Nearest(palette.PaintGems(slots[i].e), labs[i], nullptr)->name]++;
  std::vector<std::pair<int, std::string>> ranked;
  // Negated counts let an ascending sort put the most used name first, with ties by name: {-7,
  // jade}, {-7, ruby}, {-3, amber}.
  for (const auto& [name, count] : uses) ranked.push_back({-count, name});
  std::sort(ranked.begin(), ranked.end());
  std::set<std::string> kept;
  for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < options.maxColours; ++i) kept.insert(ranked[i].second);

  std::map<std::string, std::vector<int>> byKey;
  // Slots of a dropped colour move to the nearest kept one. Keys include the cut, so one name used
  // in two cuts makes two steps, and steps can outnumber maxColours.
  for (size_t i = 0; i < slots.size(); ++i)
    byKey[Nearest(palette.PaintGems(slots[i].e), labs[i], &kept)->key].push_back(static_cast<int>(i));

  std::vector<Step> steps;
  for (auto& [key, indices] : byKey) steps.push_back({key, std::move(indices)});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.slots.size() > b.slots.size(); });
  if (options.magic && steps.size() >= 3) steps.front().rawKey += "M";
  if (!options.lastSuffix.empty() && steps.size() >= 2) steps.back().rawKey += options.lastSuffix;
  return steps;
}

void CheckDistinctKeys(const std::string& levelId, const std::vector<Step>& steps) {
  std::map<std::string, int> count;
  for (const Step& step : steps) ++count[BareKey(step.rawKey)];
  std::string repeated;
  for (const auto& [key, n] : count)
    if (n > 1) repeated += (repeated.empty() ? "" : ", ") + key + " (" + std::to_string(n) + " steps)";
  if (!repeated.empty()) throw std::runtime_error(levelId + ": step keys repeated: " + repeated);
}

std::string StepListText(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) {
    if (!text.empty()) text += ';';
    text += step.rawKey;
    for (int slot : step.slots) text += ',' + std::to_string(slot);
  }
  return text;
}

// Keys end in digits, so stripping stops there: "brillant-004CM" loses M, then C.
std::string BareKey(std::string rawKey) {
  while (!rawKey.empty() && (rawKey.back() == 'M' || rawKey.back() == 'C')) rawKey.pop_back();
  return rawKey;
}

Rgb LevelColour(Rgb c, int level) {
  if (level == 0) return c;
  if (level == 1) {
    // Hue turned by a third: swap the channels round.
    return {c.b, c.r, c.g};
  }
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  // Only red needs the clamp: white gives 1.12, while green reaches 0.93 and blue 0.7.
  return {std::min(1.0f, grey * 1.07f + 0.05f), grey * 0.9f + 0.03f, grey * 0.7f};
}

}  // namespace ContentBuilder
