#include "engine/render/jpeg_strips.h"

#include <algorithm>
#include <exception>
#include <span>
#include <stdexcept>
#include <thread>

#include "engine/render/image_codec.h"

namespace Engine::Render {
namespace {

constexpr int kBlock = 16;  // the block (MCU) side at 4:2:0
constexpr int kMostBlocksPerRestart = 65535;
constexpr uint8_t kMarker = 0xFF, kStartOfFrame = 0xC0, kStartOfScan = 0xDA, kEndOfImage = 0xD9, kRestart0 = 0xD0;

int BlocksAlong(int pixels) { return (pixels + kBlock - 1) / kBlock; }

// Where a strip's own JPEG splits into its header (up to the end of the scan header) and its
// coded data (up to the end-of-image marker), and where its frame header states its height.
struct StripParts {
  size_t headerEnd = 0;
  size_t heightAt = 0;
};

StripParts Split(std::span<const uint8_t> jpeg) {
  StripParts parts;
  // Marker segments after the start-of-image marker, each with its 16-bit length.
  for (size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == kMarker;) {
    const uint8_t marker = jpeg[at + 1];
    const size_t end = at + 2 + ((size_t{jpeg[at + 2]} << 8) | jpeg[at + 3]);
    if (marker >= kStartOfFrame && marker <= kStartOfFrame + 2) parts.heightAt = at + 5;
    if (marker == kStartOfScan) {
      parts.headerEnd = end;
      break;
    }
    at = end;
  }
  const size_t n = jpeg.size();
  if (parts.headerEnd == 0 || parts.heightAt == 0 || parts.headerEnd + 2 > n || jpeg[n - 2] != kMarker ||
      jpeg[n - 1] != kEndOfImage)
    throw std::runtime_error("JPEG encode failed: a strip is not a baseline JPEG");
  return parts;
}

}  // namespace

JpegStripPlan PlanJpegStrips(int width, int height, int threads) {
  const int blockRows = BlocksAlong(height), blocksPerRow = std::max(1, BlocksAlong(width));
  const int wanted = std::clamp(threads, 1, std::max(1, blockRows));
  const int rowsPerStrip = std::clamp((blockRows + wanted - 1) / wanted, 1, std::max(1, kMostBlocksPerRestart / blocksPerRow));
  return {(blockRows + rowsPerStrip - 1) / rowsPerStrip, rowsPerStrip * kBlock, rowsPerStrip * blocksPerRow};
}

std::vector<uint8_t> EncodeJpegInStrips(int width, int height, TextureFormat format, const uint8_t* pixels,
                                        int quality, int threads) {
  const JpegStripPlan plan = PlanJpegStrips(width, height, threads);
  if (plan.strips <= 1) return EncodeJpeg(width, height, format, pixels, quality, plan.restartInterval);

  const size_t stride = static_cast<size_t>(width) * BytesPerPixel(format);
  std::vector<std::vector<uint8_t>> strips(static_cast<size_t>(plan.strips));
  std::vector<std::exception_ptr> failures(strips.size());
  auto encode = [&](size_t i) {
    try {
      const int first = static_cast<int>(i) * plan.stripRows;
      const int rows = std::min(plan.stripRows, height - first);
      strips[i] = EncodeJpeg(width, rows, format, pixels + static_cast<size_t>(first) * stride, quality,
                             plan.restartInterval);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> others;
    others.reserve(strips.size() - 1);
    for (size_t i = 1; i < strips.size(); ++i) others.emplace_back(encode, i);
    encode(0);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);

  // The first strip's header, stating the whole height, then each strip's coded data, a restart
  // marker (numbered 0 to 7 in turn) between two strips, and the end-of-image marker.
  std::vector<StripParts> parts;
  size_t total = 0;
  for (const std::vector<uint8_t>& strip : strips) {
    parts.push_back(Split(strip));
    total += strip.size();
  }
  std::vector<uint8_t> out(strips[0].begin(), strips[0].begin() + static_cast<std::ptrdiff_t>(parts[0].headerEnd));
  out.reserve(total);
  out[parts[0].heightAt] = static_cast<uint8_t>(height >> 8);
  out[parts[0].heightAt + 1] = static_cast<uint8_t>(height & 0xFF);
  for (size_t i = 0; i < strips.size(); ++i) {
    if (i > 0) {
      out.push_back(kMarker);
      out.push_back(static_cast<uint8_t>(kRestart0 + (i - 1) % 8));
    }
    out.insert(out.end(), strips[i].begin() + static_cast<std::ptrdiff_t>(parts[i].headerEnd), strips[i].end() - 2);
  }
  out.push_back(kMarker);
  out.push_back(kEndOfImage);
  return out;
}

}  // namespace Engine::Render
