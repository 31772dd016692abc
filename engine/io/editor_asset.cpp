/*
 * Turns JSON text into typed asset objects and keeps one loaded object per name and type.
 * LoadShared fetches the text, Parse checks its syntax and rejects repeated keys, and the new
 * object's Read takes its fields through an AssetReader. The AssetValues conversions throw plain
 * runtime errors that don't know their place in the document; AssetReader::Fail raises AssetError
 * with the asset's name and the key path. Loaded assets, the keys being loaded and the name checks
 * live in a service of the current Application. A reader records the keys it is asked for, so
 * RejectUnread belongs after the last read.
 */
#include "engine/io/editor_asset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/color_utility.h"
#include "engine/io/resources.h"

namespace Engine {
namespace {

// An empty key means the problem concerns the whole document, and its part is left out: "a: no
// such resource" against "a: size.x: number out of range".
std::string Message(const std::string& asset, const std::string& key, const std::string& problem) {
  return key.empty() ? asset + ": " + problem : asset + ": " + key + ": " + problem;
}

const char* KindName(const Json::Value& value) {
  switch (value.type()) {
    case Json::Value::value_t::object: return "an object";
    case Json::Value::value_t::array: return "an array";
    case Json::Value::value_t::string: return "a text";
    case Json::Value::value_t::boolean: return "a boolean";
    case Json::Value::value_t::number_integer:
    case Json::Value::value_t::number_unsigned:
    case Json::Value::value_t::number_float: return "a number";
    case Json::Value::value_t::null: return "null";
    default: return "no value";
  }
}

[[noreturn]] void Expected(const char* what, const Json::Value& value) {
  throw std::runtime_error(std::string("expected ") + what + ", found " + KindName(value));
}

double Number(const Json::Value& value) {
  if (!value.is_number()) Expected("a number", value);
  return value.get<double>();
}

float Float(const Json::Value& value) {
  const double d = Number(value);
  // Casting a finite double beyond the float range is undefined, so 1e39 is refused here;
  // infinities and NaN have float counterparts and pass to the cast.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) throw std::runtime_error("number out of range");
  return static_cast<float>(d);
}

// The numbers of an array or of the named members of an object, in that order; trailing
// components may be left out from `optionalFrom` on (they keep their value).
void Components(const Json::Value& value, std::initializer_list<const char*> names, size_t optionalFrom,
                std::initializer_list<float*> out, const char* what) {
  // names and out run in parallel and the index is bounded by names.size() alone, so callers must
  // pass lists of equal length. For a colour, optionalFrom is 3 of 4 names: [1, 0, 0] sets r, g
  // and b and leaves a as the caller preset it, while two or five numbers throw.
  const size_t count = names.size();
  if (value.is_array()) {
    if (value.size() < optionalFrom || value.size() > count)
      throw std::runtime_error(std::string("expected ") + what + " of " + std::to_string(optionalFrom) +
                               (optionalFrom == count ? "" : " to " + std::to_string(count)) + " numbers");
    for (size_t i = 0; i < value.size(); ++i) *out.begin()[i] = Float(value[i]);
    return;
  }
  if (!value.is_object()) Expected(what, value);
  size_t i = 0;
  for (const char* name : names) {
    const Json::Value* member = Json::Find(value, name);
    if (member == nullptr || member->is_null()) {
      if (i < optionalFrom) throw std::runtime_error(std::string("missing '") + name + "'");
    } else {
      *out.begin()[i] = Float(*member);
    }
    ++i;
  }
  // The loop above looks up only the expected names, so a misspelled member would go unnoticed
  // without this pass.
  for (const auto& item : value.items()) {
    const std::string& name = item.key();
    if (std::none_of(names.begin(), names.end(), [&](const char* n) { return name == n; }))
      throw std::runtime_error("unknown key '" + name + "'");
  }
}

int IntMember(const Json::Value& object, const char* name, bool required) {
  const Json::Value* member = Json::Find(object, name);
  if (member == nullptr || member->is_null()) {
    if (required) throw std::runtime_error(std::string("missing '") + name + "'");
    return 0;
  }
  int out = 0;
  AssetValues::Convert(*member, out);
  return out;
}

void OnlyKeys(const Json::Value& object, std::initializer_list<std::string_view> names) {
  for (const auto& [name, member] : object.items()) {
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw std::runtime_error("unknown key '" + name + "'");
  }
}

using AssetKey = std::pair<std::string, std::type_index>;
using AssetKeyView = std::pair<std::string_view, std::type_index>;

// Orders kept assets by name and type, and finds them by a name view without making a string.
struct AssetKeyLess {
  using is_transparent = void;
  // Both key forms are reduced to a pair of view and type before comparing, so a lookup by view
  // follows the same order as the stored strings: name first, then type. The view borrows the
  // key's text and must not outlive it.
  static AssetKeyView View(const AssetKey& key) { return {key.first, key.second}; }
  static const AssetKeyView& View(const AssetKeyView& key) { return key; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
};

// loaded shares ownership of its assets, so they stay alive while they are in the map. loading
// holds the keys whose Read is running and serves to detect cycles. nameChecks maps a kind of name
// to the function that knows whether such a name exists.
struct EditorAssetsState final : Service {
  std::map<AssetKey, std::shared_ptr<EditorAsset>, AssetKeyLess> loaded;
  std::set<std::pair<std::string, std::type_index>> loading;
  std::map<std::string, std::function<bool(std::string_view)>, std::less<>> nameChecks;
};

EditorAssetsState& State() { return Application::Current().GetService<EditorAssetsState>(); }

// Tracks the path of the parser's position and the member names of the open objects.
struct DuplicateKeyCheck {
  struct Frame {
    bool isArray = false;
    size_t index = 0;
    std::string name;  // the member or element this frame is
    std::set<std::string> keys;
  };
  std::string asset;
  std::vector<Frame> frames;
  // The latest member name; it becomes a frame's name if an object or array follows as its value.
  std::string pendingKey;

  // Frame 0 is the document's root and has no name, so the walk starts at 1. A second "a" in
  // {"rows": [{"a": 1, "a": 2}]} is met with frames "", "rows" and "[0]", which gives "rows[0].a",
  // the same form AssetReader builds.
  std::string Path(std::string_view last) const {
    std::string path;
    for (size_t i = 1; i < frames.size(); ++i) {
      const std::string& name = frames[i].name;
      if (!path.empty() && !name.starts_with('[')) path += '.';
      path += name;
    }
    if (!last.empty()) {
      if (!path.empty()) path += '.';
      path += last;
    }
    return path;
  }
  std::string ChildName() {
    if (frames.empty()) return {};
    Frame& parent = frames.back();
    if (parent.isArray) return "[" + std::to_string(parent.index) + "]";
    return pendingKey;
  }
  // An array's index advances once an element is complete. At the end of a nested object or array
  // its frame must be popped first, so that the parent is the one counted.
  void EndValue() {
    if (!frames.empty() && frames.back().isArray) ++frames.back().index;
  }

  // Called by the JSON parser at each event. Equal keys must be caught here, because the finished
  // object keeps only one member per name. Returning true tells the parser to keep what it has
  // read.
  bool operator()(int, Json::Value::parse_event_t event, Json::Value& parsed) {
    using Event = Json::Value::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start: {
        Frame frame;
        frame.isArray = event == Event::array_start;
        frame.name = ChildName();
        frames.push_back(std::move(frame));
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames.pop_back();
        EndValue();
        break;
      case Event::key: {
        pendingKey = parsed.get<std::string>();
        if (!frames.back().keys.insert(pendingKey).second)
          throw AssetError(asset, Path(pendingKey), "key given twice");
        break;
      }
      case Event::value:
        EndValue();
        break;
    }
    return true;
  }
};

}  // namespace

// The base class is initialised first, so Message still sees the three texts before they are moved
// into the members.
AssetError::AssetError(std::string asset, std::string key, std::string problem)
    : std::runtime_error(Message(asset, key, problem)),
      asset_(std::move(asset)),
      key_(std::move(key)),
      problem_(std::move(problem)) {}

// ---- value conversions ----

namespace AssetValues {

void Convert(const Json::Value& value, bool& out) {
  if (!value.is_boolean()) Expected("a boolean", value);
  out = value.get<bool>();
}

void Convert(const Json::Value& value, int64_t& out) {
  if (value.is_number_integer()) {
    // Unsigned values count as integers too, and those above 9223372036854775807 would turn
    // negative in the int64_t.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throw std::runtime_error("number out of range");
    out = value.get<int64_t>();
    return;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Whole numbers written as floats are accepted: 1e3 becomes 1000, while 2.5 throws. The bound
    // lies just under 2^63, about 9.223e18, which keeps the cast defined.
    if (d == std::floor(d) && std::fabs(d) < 9.2e18) {
      out = static_cast<int64_t>(d);
      return;
    }
    throw std::runtime_error("expected a whole number, found " + value.dump());
  }
  Expected("a whole number", value);
}

void Convert(const Json::Value& value, int& out) {
  int64_t wide = 0;
  Convert(value, wide);
  // 3000000000 fits the wide integer but not an int, and would otherwise be cut silently.
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    throw std::runtime_error("number out of range");
  out = static_cast<int>(wide);
}

void Convert(const Json::Value& value, float& out) { out = Float(value); }
void Convert(const Json::Value& value, double& out) { out = Number(value); }

void Convert(const Json::Value& value, std::string& out) {
  if (!value.is_string()) Expected("a text", value);
  out = value.get<std::string>();
}

void Convert(const Json::Value& value, Vector2& out) {
  // Components may throw after some members are written; filling a local first leaves the caller's
  // value untouched on failure. The other composite conversions do the same.
  Vector2 v;
  Components(value, {"x", "y"}, 2, {&v.x, &v.y}, "a 2-vector");
  out = v;
}

void Convert(const Json::Value& value, Vector3& out) {
  Vector3 v;
  Components(value, {"x", "y", "z"}, 3, {&v.x, &v.y, &v.z}, "a 3-vector");
  out = v;
}

void Convert(const Json::Value& value, Color& out) {
  if (value.is_string()) {
    Color c;
    const std::string text = value.get<std::string>();
    if (!ColorUtility::TryParseHtmlString(text, c)) throw std::runtime_error("not a colour: '" + text + "'");
    out = c;
    return;
  }
  // Alpha starts at 1, so an array or object with three channels gives an opaque colour.
  Color c(0, 0, 0, 1);
  Components(value, {"r", "g", "b", "a"}, 3, {&c.r, &c.g, &c.b, &c.a}, "a colour");
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  for (float channel : {c.r, c.g, c.b, c.a})
    if (!(channel >= 0 && channel <= 1)) throw std::runtime_error("colour channels go from 0 to 1");
  out = c;
}

void Convert(const Json::Value& value, RectOffset& out) {
  if (!value.is_object()) Expected("rectangle offsets {\"left\", \"right\", \"top\", \"bottom\"}", value);
  OnlyKeys(value, {"left", "right", "top", "bottom"});
  // Sides left out are 0: {"left": 4} gives 4, 0, 0, 0.
  out = RectOffset{IntMember(value, "left", false), IntMember(value, "right", false), IntMember(value, "top", false),
                   IntMember(value, "bottom", false)};
}

void Convert(const Json::Value& value, RangeInt& out) {
  if (value.is_array()) {
    if (value.size() != 2) throw std::runtime_error("expected [start, length]");
    RangeInt r;
    Convert(value[0], r.start);
    Convert(value[1], r.length);
    out = r;
    return;
  }
  if (!value.is_object()) Expected("an integer range {\"start\", \"length\"}", value);
  OnlyKeys(value, {"start", "length"});
  out = RangeInt{IntMember(value, "start", true), IntMember(value, "length", true)};
}

void Convert(const Json::Value& value, CurveKeys& out) {
  if (!value.is_array()) Expected("an array of curve keys", value);
  CurveKeys keys;
  keys.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const Json::Value& item = value[i];
    CurveKey key;
    try {
      if (!item.is_object()) Expected("a curve key {\"time\", \"value\"}", item);
      OnlyKeys(item, {"time", "value", "inTangent", "outTangent"});
      const Json::Value* time = Json::Find(item, "time");
      const Json::Value* v = Json::Find(item, "value");
      if (time == nullptr || v == nullptr) throw std::runtime_error("a key needs a time and a value");
      key.time = Float(*time);
      key.value = Float(*v);
      if (const Json::Value* in = Json::Find(item, "inTangent")) key.inTangent = Float(*in);
      if (const Json::Value* o = Json::Find(item, "outTangent")) key.outTangent = Float(*o);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("key " + std::to_string(i) + ": " + e.what());
    }
    // Times must rise strictly: 0, 0.5, 0.5 fails with "key 2: times must ascend".
    if (!keys.empty() && !(key.time > keys.back().time))
      throw std::runtime_error("key " + std::to_string(i) + ": times must ascend");
    keys.push_back(key);
  }
  out = std::move(keys);
}

// Picks the Convert overload for T and puts the index before its message, as in "element 2:
// expected a number, found a text". out is replaced only when the whole list has converted.
template <class T>
void ConvertList(const Json::Value& value, std::vector<T>& out) {
  if (!value.is_array()) Expected("an array", value);
  std::vector<T> list(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    try {
      Convert(value[i], list[i]);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("element " + std::to_string(i) + ": " + e.what());
    }
  }
  out = std::move(list);
}

void Convert(const Json::Value& value, std::vector<float>& out) { ConvertList(value, out); }
void Convert(const Json::Value& value, std::vector<int>& out) { ConvertList(value, out); }
void Convert(const Json::Value& value, std::vector<std::string>& out) { ConvertList(value, out); }

}  // namespace AssetValues

// ---- AssetReader ----

AssetReader::AssetReader(std::string asset, const Json::Value& document) : AssetReader(std::move(asset), document, {}) {}

// Only a pointer to the JSON value is kept, so the document must outlive this reader and those
// made from it by Object and Elements.
AssetReader::AssetReader(std::string asset, const Json::Value& value, std::string path)
    : asset_(std::move(asset)), value_(&value), path_(std::move(path)) {}

std::string AssetReader::PathOf(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  return path_ + "." + std::string(key);
}

const Json::Value* AssetReader::Member(std::string_view key) const {
  if (!value_->is_object()) return nullptr;
  const Json::Value* member = Json::Find(*value_, key);
  return member == nullptr || member->is_null() ? nullptr : member;
}

bool AssetReader::Has(std::string_view key) const {
  // The key is noted even when it is absent, which makes asking for it enough for RejectUnread to
  // accept it. Each key is noted once.
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  return Member(key) != nullptr;
}

// Going through Has records the key. With required set the result is never null, since Fail
// throws, and Object relies on that when it dereferences the result.
const Json::Value* AssetReader::Touch(std::string_view key, bool required) const {
  if (!value_->is_object()) Fail("expected an object, found " + std::string(KindName(*value_)));
  const Json::Value* member = Has(key) ? Member(key) : nullptr;
  if (member == nullptr && required) Fail(key, "missing required value");
  return member;
}

void AssetReader::Fail(std::string_view key, std::string_view problem) const {
  throw AssetError(asset_, PathOf(key), std::string(problem));
}

void AssetReader::Fail(std::string_view problem) const { throw AssetError(asset_, path_, std::string(problem)); }

std::optional<std::string> AssetReader::NameMember(std::string_view key, bool required) const {
  const Json::Value* member = Touch(key, required);
  if (member == nullptr) return std::nullopt;
  if (!member->is_string()) Fail(key, "expected a name, found " + std::string(KindName(*member)));
  return member->get<std::string>();
}

// Confirms that the named resource exists but does not load it, so a bad reference is reported at
// the key that holds it.
std::optional<std::string> AssetReader::ReferenceName(std::string_view key) const {
  std::optional<std::string> name = NameMember(key, false);
  if (name && !EditorAssets::Exists(*name)) Fail(key, "unknown reference '" + *name + "'");
  return name;
}

void AssetReader::GetName(std::string_view key, std::string& field, std::string_view kind) const {
  std::optional<std::string> name = NameMember(key, false);
  // An absent or null name leaves the field at its present value.
  if (!name) return;
  if (!EditorAssets::NameExists(kind, *name)) Fail(key, "unknown " + std::string(kind) + " '" + *name + "'");
  field = std::move(*name);
}

// The child starts with its own empty list of read keys: RejectUnread on the parent does not look
// inside it, so the child needs its own call.
AssetReader AssetReader::Object(std::string_view key) const {
  const Json::Value* member = Touch(key, true);
  if (!member->is_object()) Fail(key, "expected an object, found " + std::string(KindName(*member)));
  return AssetReader(asset_, *member, PathOf(key));
}

std::optional<AssetReader> AssetReader::OptionalObject(std::string_view key) const {
  // Absent and null both give no reader, but a value of another type still throws in Object.
  if (!Has(key)) return std::nullopt;
  return Object(key);
}

std::vector<AssetReader> AssetReader::Elements(std::string_view key) const {
  const Json::Value* member = Touch(key, false);
  if (member == nullptr) return {};
  if (!member->is_array()) Fail(key, "expected an array, found " + std::string(KindName(*member)));
  // Goes through a reader for the array itself, so that elements get paths such as "rows[0]"; an
  // absent array has already returned an empty list.
  return AssetReader(asset_, *member, PathOf(key)).Elements();
}

std::vector<AssetReader> AssetReader::Elements() const {
  if (!value_->is_array()) Fail("expected an array, found " + std::string(KindName(*value_)));
  std::vector<AssetReader> elements;
  elements.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i)
    elements.push_back(AssetReader(asset_, (*value_)[i], path_ + "[" + std::to_string(i) + "]"));
  return elements;
}

// Reports the first member that was never asked for, typically a misspelling. Calling it before
// the last read would reject keys that are still to come.
void AssetReader::RejectUnread() const {
  if (!value_->is_object()) return;
  for (const auto& [name, member] : value_->items()) {
    if (std::find(read_.begin(), read_.end(), name) == read_.end()) Fail(name, "unknown key");
  }
}

// ---- EditorAssets ----

bool EditorAssets::Exists(std::string_view name) {
  // A text that Resources refuses as a name cannot name an existing resource, so the exception
  // becomes a plain no.
  try {
    return Resources::Exists(name);
  } catch (const std::invalid_argument&) {
    return false;
  }
}

void EditorAssets::RegisterNameCheck(std::string kind, std::function<bool(std::string_view)> exists) {
  // A later registration for the same kind replaces the earlier one.
  State().nameChecks[std::move(kind)] = std::move(exists);
}

bool EditorAssets::NameExists(std::string_view kind, std::string_view name) {
  auto& checks = State().nameChecks;
  auto it = checks.find(kind);
  // A kind without a registered check, or with an empty function, accepts every name, so only
  // registered kinds can make GetName fail with an unknown name.
  return it == checks.end() || !it->second || it->second(name);
}

Json::Value EditorAssets::Parse(std::string_view asset, std::string_view text) {
  DuplicateKeyCheck check;
  check.asset = std::string(asset);
  try {
    // Passed by reference, so the parser works on this one check and its stack of frames instead
    // of a copy.
    return Json::Parse(text, std::ref(check));
  } catch (const JsonError& e) {
    throw AssetError(std::string(asset), "", std::string("not a JSON document: ") + e.what());
  }
}

// Builds a fresh object from the given text on each call and neither looks in the loaded assets
// nor adds to them. The document ends with this call, so an asset's Read must not keep the reader.
std::shared_ptr<EditorAsset> EditorAssets::ReadShared(std::string_view name, std::string_view text, Factory make) {
  const Json::Value document = Parse(name, text);
  if (!document.is_object()) throw AssetError(std::string(name), "", "expected a JSON object");
  std::shared_ptr<EditorAsset> asset = make();
  asset->SetName(std::string(name));
  asset->Read(AssetReader(std::string(name), document));
  asset->OnEnable();
  return asset;
}

std::shared_ptr<EditorAsset> EditorAssets::FindShared(std::string_view name, std::type_index type) {
  EditorAssetsState& state = State();
  // Searches with a view and never starts a load: null means the asset is not loaded under this
  // type.
  auto it = state.loaded.find(AssetKeyView(name, type));
  return it == state.loaded.end() ? nullptr : it->second;
}

std::shared_ptr<EditorAsset> EditorAssets::LoadShared(std::string_view name, std::type_index type, Factory make) {
  EditorAssetsState& state = State();
  auto key = std::make_pair(std::string(name), type);
  if (auto it = state.loaded.find(key); it != state.loaded.end()) return it->second;
  // If reading A loads B and B loads A again, the second call finds A's key in loading and throws
  // instead of recursing without end. The type is part of the key, so the same name under another
  // type is no cycle.
  if (state.loading.count(key) != 0) throw AssetError(key.first, "", "the asset refers to itself through its references");

  std::optional<std::string> text;
  try {
    text = Resources::LoadText(name);
  } catch (const std::invalid_argument& e) {
    throw AssetError(key.first, "", std::string("not a resource name: ") + e.what());
  }
  if (!text) throw AssetError(key.first, "", "no such resource");

  // Added only once the text is in hand, so the throws above leave no key behind.
  state.loading.insert(key);
  std::shared_ptr<EditorAsset> asset;
  try {
    const Json::Value document = Parse(name, *text);
    if (!document.is_object()) throw AssetError(key.first, "", "expected a JSON object");
    asset = make();
    asset->SetName(key.first);
    asset->Read(AssetReader(key.first, document));
  } catch (...) {
    // Without this, a later attempt at the same asset would be reported as a self-reference.
    state.loading.erase(key);
    throw;
  }
  state.loading.erase(key);
  // Stored before OnEnable runs, so a lookup made from there gets this object and does not load a
  // second one.
  state.loaded[key] = asset;
  asset->OnEnable();
  return asset;
}

}  // namespace Engine
