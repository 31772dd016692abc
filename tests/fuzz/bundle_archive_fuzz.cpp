// Asset bundle files: opened and every entry read.
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/files.h"
#include "tests/fuzz/fuzz_world.h"

// The input goes to disk because the archive opens from a path. Only the archive's own error
// counts as a refusal; another exception would end the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Fuzzing::Persistent() / "fuzz.velmobundle";
  Engine::Files::WriteAllBytes(file, std::vector<uint8_t>(data, data + size));
  try {
    const auto archive = Engine::AssetBundleArchive::Open(file);
    for (const auto& name : archive->Names()) {
      // Caught for each entry, so one unreadable entry does not keep the rest from being read.
      try {
        (void)archive->Read(name);
      } catch (const Engine::AssetBundleArchiveError&) {
      }
    }
  } catch (const Engine::AssetBundleArchiveError&) {
  }
  return 0;
}
