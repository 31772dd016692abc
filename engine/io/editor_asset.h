#pragma once
// Editor-authored assets: packaged JSON resources, each read by the explicit reader of its
// type. They stand in for the assets a game editor would author (layout configuration,
// parameter banks, themes, font styles).
//
//   class TrayConfig : public Engine::EditorAsset {
//    public:
//     float itemSize = 80;                 // the value of a new asset
//     Engine::Ease scrollEase = Engine::Ease::OutSine;
//     void Read(const Engine::AssetReader& r) override {
//       r.Get("itemSize", itemSize);       // optional: keeps the default when absent
//       r.GetEnum("scrollEase", scrollEase, Engine::TryParseEase);
//       r.RejectUnread();                  // a misspelt key is an error, not a silent default
//     }
//   };
//   auto tray = Engine::EditorAssets::Load<TrayConfig>("Gameplay/TrayConfig");
//
// Value shapes: numbers, booleans and texts as JSON has them (no numeric texts); a 2- or
// 3-vector as [x, y(, z)] or {"x": .., "y": ..(, "z": ..)}; a colour as "#RRGGBB[AA]" (or a
// name the HTML parser knows) or [r, g, b(, a)] in 0..1; rectangle offsets as
// {"left", "right", "top", "bottom"}; an integer range as {"start", "length"} or
// [start, length]; a curve as an array of keys {"time", "value"(, "inTangent",
// "outTangent")} in ascending time; an enumeration (an ease, a device type) as its name; a
// reference to another asset as that asset's resource name; a sprite or another named thing
// as its name.
//
// Authoring errors are AssetError, whose message names the asset and the key:
//   "LayoutConfig/MainConfig: _popupMaxWidth.configVariants[1]: duplicate variant key 'TipsPopupView.1'"
// They are: a document that does not parse, a member name given twice in one object, a
// missing required value, a value of the wrong shape, an unknown enumeration name, a
// reference to an asset or name that does not exist, and (where a reader asks) an unknown key.
//
// Loaded assets are kept for the run (per application): loading a name again as the same type
// gives the same object. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/editor_asset_values.h"
#include "engine/io/json.h"

namespace Engine {

class AssetError : public std::runtime_error {
 public:
  // Key is the member's path in the asset ("_popupMaxWidth.configVariants[1]"), empty for the
  // asset as a whole.
  AssetError(std::string asset, std::string key, std::string problem);
  const std::string& Asset() const { return asset_; }
  const std::string& Key() const { return key_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string asset_;
  std::string key_;
  std::string problem_;
};

// Base of the objects that assets' fields hold (assets themselves, entries), so that code can
// walk an asset's fields by type in declaration order.
class EditorObject {
 public:
  virtual ~EditorObject() = default;
};

class AssetReader;

class EditorAsset : public EditorObject {
 public:
  // The resource name the asset was loaded from.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Reads the asset's members.
  virtual void Read(const AssetReader& reader) = 0;
  // The asset was loaded and read: runs once per load, after Read.
  virtual void OnEnable() {}
  // The objects held by the asset's non-public fields, in declaration order (null for an empty
  // field).
  virtual std::vector<EditorObject*> NonPublicFields() { return {}; }

 private:
  std::string name_;
};

namespace AssetValues {
// One JSON value read as one of the value types; throws std::runtime_error naming the problem.
void Convert(const Json::Value& value, bool& out);
void Convert(const Json::Value& value, int& out);
void Convert(const Json::Value& value, int64_t& out);
void Convert(const Json::Value& value, float& out);
void Convert(const Json::Value& value, double& out);
void Convert(const Json::Value& value, std::string& out);
void Convert(const Json::Value& value, Vector2& out);
void Convert(const Json::Value& value, Vector3& out);
void Convert(const Json::Value& value, Color& out);
void Convert(const Json::Value& value, RectOffset& out);
void Convert(const Json::Value& value, RangeInt& out);
void Convert(const Json::Value& value, CurveKeys& out);
void Convert(const Json::Value& value, std::vector<float>& out);
void Convert(const Json::Value& value, std::vector<int>& out);
void Convert(const Json::Value& value, std::vector<std::string>& out);
}  // namespace AssetValues

// Reads the members of one JSON object (or one value) of an asset. Errors name the asset and
// the member's path.
class AssetReader {
 public:
  // The reader of an asset's document.
  AssetReader(std::string asset, const Json::Value& document);

  const std::string& Asset() const { return asset_; }
  // This value's path in the asset: "" for the document, "a.b", "a.list[2]".
  const std::string& Path() const { return path_; }
  const Json::Value& Value() const { return *value_; }
  // The path of a member of this object.
  std::string PathOf(std::string_view key) const;

  // The member is present and not null.
  bool Has(std::string_view key) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
  // An error about this value itself.
  [[noreturn]] void Fail(std::string_view problem) const;

  // The member converted; absent or null: "missing required value".
  template <class T>
  T Required(std::string_view key) const {
    T out{};
    ConvertMember(key, out, true);
    return out;
  }
  template <class T>
  void Require(std::string_view key, T& field) const {
    ConvertMember(key, field, true);
  }
  // Sets the field when the member is present and not null; else leaves it as it is.
  template <class T>
  void Get(std::string_view key, T& field) const {
    ConvertMember(key, field, false);
  }
  template <class T>
  T Optional(std::string_view key, T fallback) const {
    ConvertMember(key, fallback, false);
    return fallback;
  }
  // This value converted.
  template <class T>
  T As() const {
    T out{};
    try {
      AssetValues::Convert(*value_, out);
    } catch (const std::runtime_error& e) {
      Fail(e.what());
    }
    return out;
  }

  // An enumeration by name: parse gives the value of a name, or none for an unknown name.
  template <class E, class Parse>
  void GetEnum(std::string_view key, E& field, Parse parse) const {
    if (auto name = NameMember(key, false)) field = ParseEnum<E>(key, *name, parse);
  }
  template <class E, class Parse>
  void RequireEnum(std::string_view key, E& field, Parse parse) const {
    field = ParseEnum<E>(key, *NameMember(key, true), parse);
  }

  // A reference to another asset by its resource name, loaded as T; a name that is no
  // resource is "unknown reference". GetReference leaves the field when absent or null.
  template <class T>
  void GetReference(std::string_view key, std::shared_ptr<T>& field) const;
  template <class T>
  void RequireReference(std::string_view key, std::shared_ptr<T>& field) const;
  // The resource name of a reference that is checked now and loaded later (by a module that
  // knows its type); none when absent or null.
  std::optional<std::string> ReferenceName(std::string_view key) const;

  // The name of a thing of some kind ("sprite", "template"): checked with the check
  // registered for that kind (EditorAssets::RegisterNameCheck); without one, any name goes.
  void GetName(std::string_view key, std::string& field, std::string_view kind) const;

  // An object member, which must be present.
  AssetReader Object(std::string_view key) const;
  // An object member; none when absent or null.
  std::optional<AssetReader> OptionalObject(std::string_view key) const;
  // The elements of an array member (empty when absent or null).
  std::vector<AssetReader> Elements(std::string_view key) const;
  // The elements of this value, which must be an array.
  std::vector<AssetReader> Elements() const;

  // Members of this object that nothing read are "unknown key" errors.
  void RejectUnread() const;

 private:
  AssetReader(std::string asset, const Json::Value& value, std::string path);
  const Json::Value* Member(std::string_view key) const;  // null when absent or null
  const Json::Value* Touch(std::string_view key, bool required) const;
  std::optional<std::string> NameMember(std::string_view key, bool required) const;

  template <class T>
  void ConvertMember(std::string_view key, T& field, bool required) const {
    const Json::Value* member = Touch(key, required);
    if (member == nullptr) return;
    try {
      AssetValues::Convert(*member, field);
    } catch (const std::runtime_error& e) {
      Fail(key, e.what());
    }
  }
  template <class E, class Parse>
  E ParseEnum(std::string_view key, const std::string& name, Parse parse) const {
    std::optional<E> value = parse(name);
    if (!value) Fail(key, "unknown value '" + name + "'");
    return *value;
  }

  std::string asset_;
  const Json::Value* value_;
  std::string path_;
  mutable std::vector<std::string> read_;
};

class EditorAssets {
 public:
  // The asset of that resource name read as T (an EditorAsset with a default constructor).
  // Read once per run and kept. Throws AssetError when the resource is missing or the asset
  // has an authoring error; nothing is kept then, and the next load tries again.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(LoadShared(name, typeid(T), &Make<T>));
  }
  // The asset of that name already read as T and kept; null when it was not read yet.
  template <class T>
  static std::shared_ptr<T> FindLoaded(std::string_view name) {
    return std::static_pointer_cast<T>(FindShared(name, typeid(T)));
  }
  // Reads an asset from a text (assets in bundles, tests); not kept.
  template <class T>
  static std::shared_ptr<T> FromText(std::string_view name, std::string_view text) {
    return std::static_pointer_cast<T>(ReadShared(name, text, &Make<T>));
  }

  // Whether a packaged resource of that name exists (an invalid name does not).
  static bool Exists(std::string_view name);

  // How to tell whether a name of some kind exists, for the module that owns those names.
  static void RegisterNameCheck(std::string kind, std::function<bool(std::string_view)> exists);
  // True when the check of the kind accepts the name, or when the kind has no check.
  static bool NameExists(std::string_view kind, std::string_view name);

  // Parses an asset document (comments allowed). A syntax error, or a member name given twice
  // in one object, throws AssetError.
  static Json::Value Parse(std::string_view asset, std::string_view text);

 private:
  using Factory = std::shared_ptr<EditorAsset> (*)();
  template <class T>
  static std::shared_ptr<EditorAsset> Make() {
    return std::make_shared<T>();
  }
  static std::shared_ptr<EditorAsset> LoadShared(std::string_view name, std::type_index type, Factory make);
  static std::shared_ptr<EditorAsset> FindShared(std::string_view name, std::type_index type);
  static std::shared_ptr<EditorAsset> ReadShared(std::string_view name, std::string_view text, Factory make);
};

template <class T>
void AssetReader::GetReference(std::string_view key, std::shared_ptr<T>& field) const {
  if (auto name = ReferenceName(key)) field = EditorAssets::Load<T>(*name);
}

template <class T>
void AssetReader::RequireReference(std::string_view key, std::shared_ptr<T>& field) const {
  Touch(key, true);
  GetReference(key, field);
}

}  // namespace Engine
