/*
 * Decides whether a rendered texture looks like a stored picture, allowing small differences per
 * channel and a small share of differing pixels. The result is a gtest assertion result, so a
 * failing check prints the reason and the path of the image to look at.
 */
#pragma once
// Comparing a rendered screen with a committed reference PNG in tests/fixtures/ui. With
// SPARVO_UPDATE_REFERENCES=1 the reference is (re)written instead, for a deliberate change of
// the expected picture.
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

// A pixel differs when a channel differs by more than `channelTolerance`; the images match
// when at most `maxDifferentFraction` of the pixels differ.
inline ::testing::AssertionResult MatchesUIReference(const Engine::Texture2D& actual, const std::string& name,
                                                      int channelTolerance = 24, double maxDifferentFraction = 0.002) {
  const auto path = SourceDir() / "tests/fixtures/ui" / name;
  auto write = [](const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // Only the exact value 1 switches to writing. Nothing is compared then, so the calling test
  // passes whatever was rendered.
  if (const char* update = std::getenv("SPARVO_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    write(path, actual.EncodeToPNG());
    return ::testing::AssertionSuccess() << "reference written";
  }
  const auto actualPath = std::filesystem::temp_directory_path() / ("actual-ui-" + name);
  // Written before the checks so that the file already exists when a failure message names it. A
  // later run with the same name replaces it.
  write(actualPath, actual.EncodeToPNG());
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector here, and the decoding below decides the
  // outcome.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Engine::Texture2D expected(1, 1);
  if (!expected.LoadImage(bytes))
    return ::testing::AssertionFailure() << "cannot read reference " << path << " (actual image at " << actualPath << ")";
  // Sizes must agree first, because the loop reads both images at the same coordinates.
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                         << " differs from the reference's " << expected.Width() << "x"
                                         << expected.Height();
  int different = 0;
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x) {
      const auto a = actual.GetPixel32(x, y), e = expected.GetPixel32(x, y);
      // The comparison is strict: at the default tolerance a difference of 24 still matches and 25
      // does not. A pixel counts once, however many channels are off, and alpha counts like the
      // colours.
      if (std::abs(a.r - e.r) > channelTolerance || std::abs(a.g - e.g) > channelTolerance ||
          std::abs(a.b - e.b) > channelTolerance || std::abs(a.a - e.a) > channelTolerance)
        ++different;
    }
  // At the default limit a 200 x 100 image may have 40 differing pixels of 20000, while 41 fail.
  // The cast avoids an integer division, which would give 0 for nearly every mismatch.
  const double fraction = static_cast<double>(different) / (actual.Width() * actual.Height());
  if (fraction > maxDifferentFraction)
    return ::testing::AssertionFailure() << different << " pixels differ from " << path << " (actual image at "
                                         << actualPath << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace Testing
