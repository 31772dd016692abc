#pragma once
// What every fuzz target shares: one quiet engine for the whole process (no log output, a
// fixed clock, a persistent folder of its own under /dev/shm or /tmp, removed at exit), and on demand the
// content and save databases set up as at start-up, over a catalogue of one artwork with two
// levels ("fuzz_art": "fuzz_art_l1", "fuzz_art_l2").
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Fuzzing {

// Creates the engine on first use.
void UseEngine();
// The engine, then the databases (once).
void UseDatabases();

const std::filesystem::path& Persistent();

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Splits an input at the first occurrence of the separator; the second part is empty when
// there is none.
std::pair<std::string_view, std::string_view> SplitOnce(std::string_view input, std::string_view separator);

}  // namespace Fuzzing
