#pragma once
// ParamControllerBank: the packaged asset "ParamControllerBank" that lists the parameter assets
// of the parametrised controllers by resource name. Each is found by its asset name (the last
// part of its resource name), which must be unique in the bank: a bank that names one twice is
// refused when it loads, with an AssetError naming the bank, the entry and the name.
//
// The bank is loaded once at start-up, before any parametrised controller is made, and kept for
// the run. An entry is read as the type it is asked for the first time it is asked
// (GetParamController<T>); an entry authored for another type fails there with the
// AssetError of T's reader.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/editor_asset.h"
#include "ui/collection/collection_errors.h"
#include "ui/typed_views/param_controller.h"

namespace Velmo::UI {

class ParamControllerBank : public Engine::EditorAsset, public std::enable_shared_from_this<ParamControllerBank> {
 public:
  static constexpr const char* kResourceName = "ParamControllerBank";

  // The resource names of the entries, in order.
  std::vector<std::string> _params;

  // Loads the packaged bank (its Init runs once it is read).
  static void LoadUIControllerParamBank();
  // The loaded bank of the running application; null before it is loaded.
  static ParamControllerBank* Instance();
  // The entry of that name as a T. KeyNotFoundError for a name the bank lacks.
  template <class T>
  static std::shared_ptr<T> GetParamController(const std::string& name) {
    return Engine::EditorAssets::Load<T>(ResourceOf(name));
  }
  // Makes this the bank of the running application, then RefreshCache.
  void Init();
  // Indexes the bank's entries by name again.
  static void RefreshCache();
  // The asset name of a resource name: "Popups/ParamControllerMessagePopup" gives
  // "ParamControllerMessagePopup".
  static std::string AssetNameOf(const std::string& resourceName);

  void Read(const Engine::AssetReader& r) override;
  void OnEnable() override { Init(); }

 private:
  static std::string ResourceOf(const std::string& name);
};

}  // namespace Velmo::UI
