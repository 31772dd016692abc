#pragma once
// The parameters of typed views: ParamView, the editor-authored asset of a view type (sizes,
// colours, fonts and the padding every view has), and DynamicParams, the runtime values of one
// instance (its text or colour).
//
// A ParamView subclass reads its own fields after the padding:
//   void Read(const Engine::AssetReader& r) override {
//     ReadParamView(r);
//     r.Get("ButtonId", ButtonId);
//     r.RejectUnread();
//   }
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/editor_asset.h"
#include "ui/typed_views/padding.h"

namespace Velmo::UI {

class ParamView : public Engine::EditorAsset {
 public:
  UIUtils::Padding Padding;

  // The padding alone; subclasses read their fields too.
  void Read(const Engine::AssetReader& r) override {
    ReadParamView(r);
    r.RejectUnread();
  }

 protected:
  // "Padding": {"top", "bottom", "left", "right"}, each optional.
  void ReadParamView(const Engine::AssetReader& r);
};

class DynamicParams {
 public:
  virtual ~DynamicParams() = default;
};

// ParamView assets by the name of their type, for assets that refer to the parameters of a
// view whose type they do not know ("ParamView" itself is always there).
class ParamViewTypes {
 public:
  template <class T>
  static void Register(const std::string& typeName) {
    static_assert(std::is_base_of_v<ParamView, T>);
    Loaders()[typeName] = [](std::string_view resource) -> std::shared_ptr<ParamView> {
      return Engine::EditorAssets::Load<T>(resource);
    };
  }
  static bool Has(const std::string& typeName);
  // The asset read as the named type; std::out_of_range for a type never registered.
  static std::shared_ptr<ParamView> Load(const std::string& typeName, std::string_view resource);

 private:
  using Loader = std::shared_ptr<ParamView> (*)(std::string_view resource);
  static std::map<std::string, Loader, std::less<>>& Loaders();
};

}  // namespace Velmo::UI
