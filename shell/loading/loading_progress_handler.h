#pragma once
// LoadingProgressHandler: the start-up's progress as weighted parts, each made of weighted
// sub-parts with a completion from 0 to 1. A part's completion is the weighted mean of its
// sub-parts; the whole is the weighted mean of the parts (0 while there is nothing to weigh).
//
//   auto progress = std::make_shared<LoadingProgressHandler>();
//   progress->AddPart("Bundles", 5);
//   progress->AddSubPart("Bundles", "Fonts", 1);
//   progress->SetCompletion("Bundles", "Fonts", 1);  // GetCompletion() == 1
//
// A name added twice throws std::invalid_argument; a part or sub-part never added throws
// std::out_of_range. Main thread.
#include <map>
#include <string>

namespace Velmo::Sparvo {

class LoadingProgressHandler {
 public:
  struct LoadingData {
    float Weight = 0;
    float Completion = 0;
  };
  struct LoadingPart {
    std::map<std::string, LoadingData> Data;
    float Weight = 0;
    float TotalDataWeight = 0;
    float GetCompletion() const;
  };

  void AddPart(const std::string& part, float weight);
  void AddSubPart(const std::string& part, const std::string& subPart, float weight);
  // Stored clamped to 0..1.
  void SetCompletion(const std::string& part, const std::string& subPart, float completion);
  float GetCompletion() const;

  float TotalPartsWeight() const { return totalPartsWeight_; }

 private:
  LoadingPart& Part(const std::string& part);

  std::map<std::string, LoadingPart> parts_;
  float totalPartsWeight_ = 0;
};

}  // namespace Velmo::Sparvo
