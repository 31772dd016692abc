#pragma once
// AUserProgressionData: the base of every record the progression store keeps, and the JSON form
// of records: a list of members, each with its key, its markers and how it is written and read,
// filtered by the target and the direction (JsonPropertiesResolver).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/progression/progression_types.h"
#include "engine/io/json.h"

namespace Velmo::Connect::Progression {

class AUserProgressionData;

struct JsonMember {
  std::string key;
  unsigned markers = JsonNone;
  std::function<Engine::Json::Value(const AUserProgressionData&)> write;
  std::function<void(AUserProgressionData&, const Engine::Json::Value&)> read;
};

// The members that a record writes (serialize) or reads for a target.
std::vector<JsonMember> JsonPropertiesResolver(const AUserProgressionData& data, JsonSerializationTarget target,
                                               bool serialize);

class AUserProgressionData {
 public:
  static constexpr const char* SchemaVersionKey = "schemaVersion";

  virtual ~AUserProgressionData() = default;

  // The schema version of the concrete class.
  int SerializedSchemaVersion() const { return schemaVersion_; }

  DateTimeOffset UpdatedAt = DateTimeOffset::UtcNow();
  DateTimeOffset MergeBaseTime = DateTimeOffset::MinValue();

  // Every member of the JSON form, markers included: the base's, then the concrete class's.
  virtual std::vector<JsonMember> Members() const;

 protected:
  // The concrete class's schema version (its ProgressionSchemaVersion).
  explicit AUserProgressionData(int schemaVersion) : schemaVersion_(schemaVersion) {}

 private:
  int schemaVersion_;
};

// What the game plugs into the store.
class IUserProgressionDataFactory {
 public:
  virtual ~IUserProgressionDataFactory() = default;
  // A new record of the type the reader fills (TypeToDeserialize).
  virtual std::shared_ptr<AUserProgressionData> NewForDeserialize() const = 0;
  virtual std::shared_ptr<AUserProgressionData> Empty() const = 0;
  virtual std::shared_ptr<AUserProgressionData> Merge(const AUserProgressionData& local,
                                                      const AUserProgressionData& cloud) const = 0;
  virtual std::shared_ptr<AUserProgressionData> Clone(const AUserProgressionData& data) const {
    return Merge(data, *Empty());
  }
};

class IUserProgressionDataUpgrader {
 public:
  virtual ~IUserProgressionDataUpgrader() = default;
  // Brings the map (JSON key to value) from initialVersion to the current schema.
  virtual void UpgradePayload(int initialVersion, Engine::Json::Value& payload) const = 0;
};

}  // namespace Velmo::Connect::Progression
