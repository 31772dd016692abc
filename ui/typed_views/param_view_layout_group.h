#pragma once
// The parameter asset of the layout group view and its element records.
//
// Asset shape:
//   {"Padding": {...}, "MaxHeightEnabled": false, "MaxHeight": {"phone": 0, "tablet": 0},
//    "AdaptHeightToContent": false, "AdaptWidthToContent": false, "LayoutMode": "Horizontal",
//    "Alignment": "Center", "ElementsSpacing": 0,
//    "ElementsData": [{"ElementType": "Object", "RefId": "", "MaxSize": [0, 0], "PreserveRatio": false,
//                      "Template": "", "UIViewTemplate": "", "ViewTParam": "<resource>",
//                      "ViewTParamType": "ParamView", "SpaceWeight": 1, "SpaceMinSize": 0,
//                      "SpaceMaxSize": 0}]}
// Every member is optional; ViewTParamType names a type registered with ParamViewTypes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/param_view.h"

namespace Velmo::UI {

enum class LayoutGroupMode { Horizontal = 0, Vertical = 1, HorizontalGrid = 2, VerticalGrid = 3 };
std::optional<LayoutGroupMode> TryParseLayoutGroupMode(std::string_view name);

struct ElementData {
  enum class Type { Object = 0, DynamicSpace = 1, UIView = 2, UIViewRef = 3, ViewT = 4, ViewTRef = 5 };
  static std::optional<Type> TryParseType(std::string_view name);

  Type ElementType = Type::Object;
  std::string RefId;
  Engine::Vector2 MaxSize;
  bool PreserveRatio = false;
  // Names of the scene-object template (Object) and of the view template (UIView, ViewT).
  std::string Template;
  std::string UIViewTemplate;
  std::shared_ptr<ParamView> ViewTParam;
  float SpaceWeight = 1;
  float SpaceMinSize = 0;
  float SpaceMaxSize = 0;

  void Read(const Engine::AssetReader& r);
};

class ParamViewLayoutGroup : public ParamView {
 public:
  bool MaxHeightEnabled = false;
  UIUtils::DeviceVariableValue<float> MaxHeight;
  bool AdaptHeightToContent = false;
  bool AdaptWidthToContent = false;
  LayoutGroupMode LayoutMode = LayoutGroupMode::Horizontal;
  UIUtils::Alignment Alignment = UIUtils::Alignment::Center;
  float ElementsSpacing = 0;
  std::vector<ElementData> ElementsData;

  void Read(const Engine::AssetReader& r) override;
};

}  // namespace Velmo::UI
