#pragma once
// ByNumbersStep and ByNumbersSteps: the ordered paint-by-numbers steps of one by-numbers level,
// and the step list text they are read from: steps separated by ';', fields by ',', empty ones
// dropped; the first field is the raw gem key, the others the step's slot indices.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/model/corrupted_model_error.h"
#include "gameplay/model/drawing_progress.h"

namespace Velmo::Gameplay::Sparvo {

class ByNumbersStep {
 public:
  // A raw key ending in 'M' makes a magic step; every trailing 'M' and 'C' is then removed.
  ByNumbersStep(int32_t index, std::string_view rawKey, std::vector<int32_t> placements);

  // Position in the step list, from 0.
  int32_t index() const { return index_; }
  // The gem key the step's slots take, without its suffix letters.
  const std::string& key() const { return key_; }
  // Filled all at once with the magic gem.
  bool magicFill() const { return magicFill_; }
  // The slot indices the step covers, in list order.
  const std::vector<int32_t>& placements() const { return placements_; }

 private:
  int32_t index_;
  std::string key_;
  bool magicFill_;
  std::vector<int32_t> placements_;
};

class ByNumbersSteps {
 public:
  ByNumbersSteps() = default;
  explicit ByNumbersSteps(std::vector<ByNumbersStep> steps) : steps_(std::move(steps)) {}

  // Reads a step list. A step whose fields are all empty, or a slot field that is not a decimal
  // 32-bit integer, throws CorruptedModelError.
  static ByNumbersSteps Parse(std::string_view stepList);

  // Throws CorruptedModelError unless every step has a key that a progress text can hold
  // (DrawingProgress::CanHoldKey) and every placement is a slot of an
  // artwork of slotCount slots that no other placement repeats.
  void Validate(size_t slotCount) const;

  // Every placement mapped to its step's key. A slot placed twice throws CorruptedModelError.
  DrawingProgress GenerateFullProgress() const;

  size_t Count() const { return steps_.size(); }
  size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  const ByNumbersStep& operator[](size_t i) const { return steps_[i]; }
  std::vector<ByNumbersStep>::const_iterator begin() const { return steps_.begin(); }
  std::vector<ByNumbersStep>::const_iterator end() const { return steps_.end(); }

 private:
  std::vector<ByNumbersStep> steps_;
};

}  // namespace Velmo::Gameplay::Sparvo
