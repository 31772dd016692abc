#pragma once
// ResourceButton: the concrete resource button (an icon and an amount, with a counter bubble).
#include "ui_components/controls/resource_button_base.h"

namespace Velmo::Components {

class ParamViewResourceButton : public ParamViewResourceButtonBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamResourceButton : public DynamicParamResourceButtonBase {};

namespace ResourceButtonTypes {
class IResourceButtonEvents : public virtual IResourceButtonBaseEvents {};
}  // namespace ResourceButtonTypes

class ResourceButton
    : public ResourceButtonBase<ParamViewResourceButton, DynamicParamResourceButton, ResourceButtonTypes::IResourceButtonEvents> {
 public:
  using IResourceButtonEvents = ResourceButtonTypes::IResourceButtonEvents;
};

}  // namespace Velmo::Components
