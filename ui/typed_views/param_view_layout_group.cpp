/*
 * Reads the layout group's asset: the shared padding, the group's own settings, then one
 * ElementData for each entry of the list. An element may refer to a further parameter asset, which
 * is loaded during this read through ParamViewTypes, so its type must be registered before the
 * group loads.
 */
#include "ui/typed_views/param_view_layout_group.h"

#include <array>
#include <utility>

#include "ui/typed_views/alignment_names.h"

namespace Velmo::UI {

std::optional<LayoutGroupMode> TryParseLayoutGroupMode(std::string_view name) {
  using M = LayoutGroupMode;
  static constexpr std::array<std::pair<std::string_view, M>, 4> kNames{
      {{"Horizontal", M::Horizontal}, {"Vertical", M::Vertical}, {"HorizontalGrid", M::HorizontalGrid},
       {"VerticalGrid", M::VerticalGrid}}};
  for (const auto& [text, value] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

std::optional<ElementData::Type> ElementData::TryParseType(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Type>, 6> kNames{
      {{"Object", Type::Object}, {"DynamicSpace", Type::DynamicSpace}, {"UIView", Type::UIView},
       {"UIViewRef", Type::UIViewRef}, {"ViewT", Type::ViewT}, {"ViewTRef", Type::ViewTRef}}};
  for (const auto& [text, value] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

void ElementData::Read(const Engine::AssetReader& r) {
  r.GetEnum("ElementType", ElementType, TryParseType);
  r.Get("RefId", RefId);
  r.Get("MaxSize", MaxSize);
  r.Get("PreserveRatio", PreserveRatio);
  r.GetName("Template", Template, "template");
  r.GetName("UIViewTemplate", UIViewTemplate, "template");
  // Read before the reference because it chooses the loader. Without a ViewTParam the name is not
  // checked.
  const std::string type = r.Optional<std::string>("ViewTParamType", "ParamView");
  if (auto resource = r.ReferenceName("ViewTParam")) {
    // Checked here so that the failure names the field; Load alone would throw a std::out_of_range
    // that does not.
    if (!ParamViewTypes::Has(type)) r.Fail("ViewTParamType", "unknown parameter type '" + type + "'");
    ViewTParam = ParamViewTypes::Load(type, *resource);
  }
  r.Get("SpaceWeight", SpaceWeight);
  r.Get("SpaceMinSize", SpaceMinSize);
  r.Get("SpaceMaxSize", SpaceMaxSize);
  r.RejectUnread();
}

void ParamViewLayoutGroup::Read(const Engine::AssetReader& r) {
  // Not ParamView::Read, which ends with RejectUnread while the group's own fields are still
  // unread.
  ReadParamView(r);
  r.Get("MaxHeightEnabled", MaxHeightEnabled);
  if (auto maxHeight = r.OptionalObject("MaxHeight")) {
    maxHeight->Get("phone", MaxHeight._phone);
    maxHeight->Get("tablet", MaxHeight._tablet);
    maxHeight->RejectUnread();
  }
  r.Get("AdaptHeightToContent", AdaptHeightToContent);
  r.Get("AdaptWidthToContent", AdaptWidthToContent);
  r.GetEnum("LayoutMode", LayoutMode, TryParseLayoutGroupMode);
  r.GetEnum("Alignment", Alignment, TryParseAlignment);
  r.Get("ElementsSpacing", ElementsSpacing);
  // Makes a repeated read replace the elements instead of adding to them.
  ElementsData.clear();
  for (const Engine::AssetReader& element : r.Elements("ElementsData")) ElementsData.emplace_back().Read(element);
  r.RejectUnread();
}

}  // namespace Velmo::UI
