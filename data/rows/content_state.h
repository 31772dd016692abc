#pragma once
// The process-wide state of the content rows: the artworks counted as new, the decoded board
// models and step lists by id, and the collection category ids. It lives as long as the
// running application, so each run (and each test) starts empty. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/application.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_model.h"

namespace Velmo::Sparvo {

struct ContentRowsState final : Engine::Service {
  // allNewDrawings, in the order they were given.
  std::vector<std::string> newDrawings;
  std::unordered_set<std::string> newDrawingSet;
  // Drawing.loadedModels and ByNumbers.loadedModels.
  std::unordered_map<std::string, std::shared_ptr<Gameplay::Sparvo::DrawingModel>> drawingModels;
  std::unordered_map<std::string, std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps>> stepLists;
  // Read once per run from "ChinaBannerConfig".
  std::optional<std::unordered_set<std::string>> collectionIds;

  static ContentRowsState& Current() { return Engine::Application::Current().GetService<ContentRowsState>(); }
};

}  // namespace Velmo::Sparvo
