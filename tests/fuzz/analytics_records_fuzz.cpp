// The analytics layer's stored records: the user record kept in the settings store and an
// event cached on disk for a later upload. The input is the user record and the cached event,
// separated by "\n--\n".
#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "services/aws/aws_event.h"
#include "services/aws/aws_user_data.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  const auto [user, event] = Fuzzing::SplitOnce(Fuzzing::Text(data, size), "\n--\n");
  Engine::SettingsStore::DeleteAll();
  Engine::SettingsStore::SetString(Velmo::Analytics::AWSUserData::kStoreKey, user);
  const auto record = Velmo::Analytics::AWSUserData::Init();
  (void)Engine::Json::Write(record.ToJson());
  const auto file = Fuzzing::Persistent() / "fuzz-event.json";
  Engine::Files::WriteAllText(file, event);
  bool success = false;
  if (const auto cached = Velmo::Analytics::AWSEvent::InitFromFile(file.string(), success))
    (void)Engine::Json::Write(cached->payload);
  return 0;
}
