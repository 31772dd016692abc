// The notification centre's file read at start, then written back and read again.
#include "engine/io/files.h"
#include "engine/platform/notification_centre_file.h"
#include "tests/fuzz/fuzz_world.h"

// Puts the raw input in place as the notification file, reads it, writes the parsed content over
// it and reads that too. The collected errors are not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  const auto file = Fuzzing::Persistent() / "fuzz-notifications.json";
  Engine::Files::WriteAllBytes(file, std::span(data, size));
  std::vector<std::string> errors;
  const auto content = Engine::NotificationCentreFile::Read(file, errors);
  Engine::NotificationCentreFile::Write(file, content);
  (void)Engine::NotificationCentreFile::Read(file, errors);
  // Files whose names extend this one's would otherwise pile up in the folder all runs share.
  for (const auto& entry : std::filesystem::directory_iterator(Fuzzing::Persistent()))
    if (entry.path().filename().string().starts_with("fuzz-notifications.json.")) std::filesystem::remove(entry.path());
  return 0;
}
