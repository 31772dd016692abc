/*
 * Keeps typed settings in memory and mirrors them to one JSON file. Public calls other than
 * UseFile work through an Access, which locks the single shared store and loads the file if that
 * has not happened yet. Setters and deletes change the map and raise the dirty flag; Save writes
 * the map out and clears the flag once the write succeeds. UseFile drops what is in memory, so the
 * next Access loads from the newly chosen file.
 */
#include "engine/io/settings_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/stored_file.h"

namespace Engine {
namespace {

constexpr const char* kFileName = "settings.json";

using StoredValue = std::variant<int, float, std::string>;

struct StoreState {
  std::mutex mutex;
  std::filesystem::path chosenFile;  // empty: the persistent data folder's
  // Fixed at load, so Save writes back to the file the values came from even if the persistent
  // folder changes meanwhile.
  std::filesystem::path file;        // the file read at load
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, StoredValue, std::less<>> values;
};

StoreState& State() {
  static StoreState state;
  return state;
}

std::filesystem::path ResolveFile(const StoreState& s) {
  return s.chosenFile.empty() ? std::filesystem::path(Paths::Join(Paths::Persistent(), kFileName)) : s.chosenFile;
}

std::optional<StoredValue> ReadEntry(const Json::Value& value) {
  switch (value.type()) {
    case Json::Value::value_t::string: return value.get<std::string>();
    case Json::Value::value_t::number_integer:
    case Json::Value::value_t::number_unsigned: {
      const auto v = value.get<int64_t>();
      // 2^64 - 1 read as int64_t would wrap to -1 and pass the range check below, so large
      // unsigned numbers are caught in their own type.
      if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
      }
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
      return static_cast<int>(v);
    }
    case Json::Value::value_t::number_float: {
      // A number beyond float range, such as 1e300, becomes infinite here and is dropped.
      const auto f = static_cast<float>(value.get<double>());
      if (!std::isfinite(f)) return std::nullopt;
      return f;
    }
    default: return std::nullopt;
  }
}

// The double whose shortest text is the float's shortest text: 0.1f is written "0.1".
double FloatForJson(float value) {
  // Widening 0.1f directly would write 0.10000000149011612, so the value goes through its shortest
  // decimal text.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double wide = value;
  std::from_chars(buffer, end, wide);
  return wide;
}

void Load(StoreState& s, std::vector<std::string>& errors) {
  // Raised before the read, so a missing or damaged file leaves an empty store and is not read
  // again on each access.
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  s.file = ResolveFile(s);
  Files::DeleteStaleTemporaries(s.file);
  auto document = StoredFile::Read(s.file, "[SettingsStore]", "settings file", errors);
  if (!document) return;
  std::vector<std::string> dropped;
  for (const auto& [key, value] : document->items()) {
    if (auto entry = ReadEntry(value)) {
      s.values.emplace(key, std::move(*entry));
    } else {
      dropped.push_back(key);
    }
  }
  if (!dropped.empty()) {
    std::string keys;
    for (const auto& key : dropped) keys += (keys.empty() ? "'" : ", '") + key + "'";
    // The store stays clean after dropping entries, so the file is rewritten only after a later
    // set or delete.
    errors.push_back("[SettingsStore] The settings file '" + s.file.string() + "' holds values of no stored type under " +
                     keys + "; they were dropped" + StoredFile::KeepCopyAside(s.file) + ".");
  }
}

// Locks the store and loads it on first use; messages are logged once the lock is released,
// so a log callback may use the store.
class Access {
 public:
  // The mutex is not recursive: code holding an Access must not call a function that makes
  // another.
  Access() : lock_(State().mutex) {
    if (!State().loaded) Load(State(), errors_);
  }
  ~Access() {
    lock_.unlock();
    for (const auto& message : errors_) Debug::LogError(message);
  }
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;
  StoreState* operator->() { return &State(); }
  void Error(std::string message) { errors_.push_back(std::move(message)); }

 private:
  std::unique_lock<std::mutex> lock_;
  std::vector<std::string> errors_;
};

template <class T>
T Get(std::string_view key, T defaultValue) {
  Access store;
  const auto it = store->values.find(key);
  if (it == store->values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void Set(std::string_view key, StoredValue value) {
  Access store;
  auto it = store->values.find(key);
  if (it == store->values.end()) {
    store->values.emplace(std::string(key), std::move(value));
  } else {
    // Assignment replaces the type as well, so a key may turn from int into text.
    it->second = std::move(value);
  }
  store->dirty = true;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float SettingsStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

bool SettingsStore::HasKey(std::string_view key) {
  Access store;
  return store->values.contains(key);
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Debug::LogError("[SettingsStore] SetFloat('" + std::string(key) + "') refuses a value that is not a finite number.");
    return;
  }
  Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) {
  Access store;
  const auto it = store->values.find(key);
  // An absent key does not raise the dirty flag, which spares the next Save a write.
  if (it == store->values.end()) return;
  store->values.erase(it);
  store->dirty = true;
}

void SettingsStore::DeleteAll() {
  Access store;
  if (store->values.empty()) return;
  store->values.clear();
  store->dirty = true;
}

bool SettingsStore::Save() {
  Access store;
  if (!store->dirty) return true;
  Json::Value document = Json::Value::object();
  for (const auto& [key, value] : store->values) {
    if (const int* i = std::get_if<int>(&value)) {
      document[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      document[key] = FloatForJson(*f);
    } else {
      document[key] = std::get<std::string>(value);
    }
  }
  try {
    Files::CreateFolder(store->file.parent_path());
    // The replace handler turns invalid UTF-8 into U+FFFD; the strict default would throw an
    // exception that the IOError catch does not take.
    Files::WriteAtomic(store->file, document.dump(2, ' ', false, Json::Value::error_handler_t::replace) + "\n");
  } catch (const IOError& e) {
    // Queued, because the store is still locked here.
    store.Error("[SettingsStore] Cannot save the settings: " + std::string(e.what()));
    return false;
  }
  store->dirty = false;
  return true;
}

std::filesystem::path SettingsStore::File() {
  Access store;
  // The copy is made before the Access destructor unlocks.
  return store->file;
}

void SettingsStore::UseFile(const std::filesystem::path& file) {
  // Locks directly, since an Access could first load a file that is about to be dropped.
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.chosenFile = file;
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

}  // namespace Engine
