#pragma once
// The three folders the game reads and writes, and the one path join.
//
//   Persistent()      the player's data (settings, saves, caches that must outlive a run).
//   Packaged()        read-only content built from the repository; asset bundles live in
//                     its "Bundles" folder, text and data resources in "Resources".
//   TemporaryCache()  files the system may drop between runs (the shared picture).
//
// The runner sets them at start-up (--data-dir gives the persistent folder). Until then, the
// persistent and temporary folders default to folders of this process under the system's
// temporary folder, so tests never touch a player's data; the packaged folder defaults to the
// build's packaged data folder. Safe to read from any thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Paths {
 public:
  // The persistent and temporary folders are created when first read.
  static std::string Persistent();
  static std::string Packaged();
  static std::string TemporaryCache();
  // Packaged() + "/Bundles".
  static std::string Bundles();

  static void SetPersistent(const std::filesystem::path& folder);
  static void SetPackaged(const std::filesystem::path& folder);
  static void SetTemporaryCache(const std::filesystem::path& folder);
  // Back to the defaults.
  static void Reset();

  // The platform's path join: "a" + "b" gives "a/b"; an absolute second part replaces the first.
  static std::string Join(std::string_view first, std::string_view second);
  template <class... Rest>
  static std::string Join(std::string_view first, std::string_view second, Rest&&... rest) {
    return Join(Join(first, second), std::forward<Rest>(rest)...);
  }
};

}  // namespace Engine
