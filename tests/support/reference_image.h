#pragma once
// Comparing a rendered picture with a committed reference PNG under tests/fixtures/. With
// SPARVO_UPDATE_REFERENCES=1 the reference is (re)written instead, for a deliberate change of
// the expected picture. The actual picture is left in the temporary folder for inspection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

namespace Testing {

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `fixture` is relative to tests/fixtures ("render/text.png"). A pixel differs when a channel
// differs by more than `channelTolerance`; the pictures match when at most
// `maxDifferentFraction` of the pixels differ.
inline ::testing::AssertionResult MatchesReference(const Engine::Texture2D& actual, const std::string& fixture,
                                                    int channelTolerance = 24, double maxDifferentFraction = 0.002) {
  const auto path = SourceDir() / "tests/fixtures" / fixture;
  if (const char* update = std::getenv("SPARVO_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    WriteFileBytes(path, actual.EncodeToPNG());
    return ::testing::AssertionSuccess() << "reference written";
  }
  std::string flat = fixture;
  for (char& c : flat)
    if (c == '/') c = '-';
  const auto actualPath = std::filesystem::temp_directory_path() / ("actual-" + flat);
  WriteFileBytes(actualPath, actual.EncodeToPNG());
  Engine::Texture2D expected(1, 1);
  if (!expected.LoadImage(ReadFileBytes(path)))
    return ::testing::AssertionFailure() << "cannot read reference " << path << " (actual image at " << actualPath << ")";
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                         << " differs from the reference's " << expected.Width() << "x"
                                         << expected.Height();
  int different = 0;
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x) {
      const auto a = actual.GetPixel32(x, y), e = expected.GetPixel32(x, y);
      if (std::abs(a.r - e.r) > channelTolerance || std::abs(a.g - e.g) > channelTolerance ||
          std::abs(a.b - e.b) > channelTolerance || std::abs(a.a - e.a) > channelTolerance)
        ++different;
    }
  const double fraction = static_cast<double>(different) / (actual.Width() * actual.Height());
  if (fraction > maxDifferentFraction)
    return ::testing::AssertionFailure() << different << " pixels differ from " << path << " (actual image at "
                                         << actualPath << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace Testing
