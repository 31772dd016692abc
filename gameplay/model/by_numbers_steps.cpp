/*
 * Reads a by-numbers step list into ordered steps, checks them against an artwork and builds the
 * completed progress from them. Parse checks the form of the text but not slot ranges, repeated
 * slots or emptied keys; those wait for Validate, which the caller must run itself.
 * GenerateFullProgress detects repeated slots but not slots out of range.
 */
#include "gameplay/model/by_numbers_steps.h"

#include <utility>

#include "gameplay/model/model_text.h"

namespace Velmo::Gameplay::Sparvo {

// The magic flag depends on the last letter alone: "12CM" is magic and "12MC" is not, though both
// give the key "12". A raw key made up of these letters alone becomes an empty key, which Validate
// rejects.
ByNumbersStep::ByNumbersStep(int32_t index, std::string_view rawKey, std::vector<int32_t> placements)
    : index_(index), magicFill_(rawKey.ends_with('M')), placements_(std::move(placements)) {
  const size_t end = rawKey.find_last_not_of("MC");
  key_ = std::string(end == std::string_view::npos ? std::string_view() : rawKey.substr(0, end + 1));
}

ByNumbersSteps ByNumbersSteps::Parse(std::string_view stepList) {
  std::vector<ByNumbersStep> steps;
  ModelText::ForEachPiece(stepList, ';', true, [&steps](std::string_view piece) {
    std::string_view rawKey;
    bool hasKey = false;
    std::vector<int32_t> placements;
    ModelText::ForEachPiece(piece, ',', true, [&](std::string_view field) {
      // Empty fields are dropped before this point, so the key is the first non-empty field:
      // ",7,3" gives the key "7" and slot 3.
      if (!hasKey) {
        rawKey = field;
        hasKey = true;
        return;
      }
      const auto index = ModelText::ParseInt32(field);
      if (!index) {
        throw CorruptedModelError("The step " + std::to_string(steps.size()) + " has the slot '" + std::string(field) +
                                  "', which is not an integer.");
      }
      placements.push_back(*index);
    });
    if (!hasKey) throw CorruptedModelError("The step " + std::to_string(steps.size()) + " has no gem key.");
    // The index counts kept steps: "7M,0,2;;5,1" gives step 0 with slots 0 and 2, then step 1 with
    // slot 1. The step copies its key, so it does not depend on the parsed text afterwards.
    steps.emplace_back(static_cast<int32_t>(steps.size()), rawKey, std::move(placements));
  });
  return ByNumbersSteps(std::move(steps));
}

void ByNumbersSteps::Validate(size_t slotCount) const {
  // One flag per slot, shared by all steps, so a repeat is found within a step as well as between
  // steps.
  std::vector<bool> placed(slotCount, false);
  for (const ByNumbersStep& step : steps_) {
    if (step.key().empty()) {
      throw CorruptedModelError("The step " + std::to_string(step.index()) + " has no gem key.");
    }
    if (!DrawingProgress::CanHoldKey(step.key())) {
      throw CorruptedModelError("The step " + std::to_string(step.index()) + " has the gem key '" + step.key() +
                                "', which a progress text cannot hold.");
    }
    for (const int32_t slot : step.placements()) {
      // This must come before placed is indexed, since that access has no bounds check.
      if (slot < 0 || static_cast<size_t>(slot) >= slotCount) {
        throw CorruptedModelError("The step " + std::to_string(step.index()) + " places a gem on the slot " +
                                  std::to_string(slot) + ", but the artwork has " + std::to_string(slotCount) +
                                  " slots.");
      }
      if (placed[static_cast<size_t>(slot)]) {
        throw CorruptedModelError("The slot " + std::to_string(slot) + " is placed twice in the steps.");
      }
      placed[static_cast<size_t>(slot)] = true;
    }
  }
}

DrawingProgress ByNumbersSteps::GenerateFullProgress() const {
  DrawingProgress::ContentMap content;
  for (const ByNumbersStep& step : steps_) {
    for (const int32_t slot : step.placements()) {
      // An occupied slot makes emplace report false and keep the first key, so a repeat is
      // detected instead of overwriting it.
      if (!content.emplace(slot, step.key()).second) {
        throw CorruptedModelError("The slot " + std::to_string(slot) + " is placed twice in the steps.");
      }
    }
  }
  return DrawingProgress(std::move(content));
}

}  // namespace Velmo::Gameplay::Sparvo
