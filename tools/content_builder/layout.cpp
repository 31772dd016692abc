/*
 * Places gems on a drawing and reads the picture colour beneath them. GridSlots is fixed by its
 * cell count, while MosaicSlots and RingSlots draw from a generator started from the seed, so the
 * same arguments repeat the same layout. That holds only while the order and number of draws stay
 * as they are: an extra draw shifts every slot after it. SampleSlot then takes any of these slots
 * and maps its y-up position to the picture's top-down rows.
 */
#include "tools/content_builder/layout.h"

#include <algorithm>
#include <cmath>

#include "tools/content_builder/cuts.h"
#include "tools/content_builder/seeded.h"

namespace ContentBuilder {

namespace {

Seeded LayoutRandom(uint32_t seed) { return {seed * 2246822519u + 0x9E3779B9u}; }

float ScaleFor(int cut, float room) {
  // The gem's larger side fills most of the room it has.
  (void)cut;
  // With 24 units of room the scale is about 0.302, a gem 22.1 units long.
  return room * 0.92f / kGemSize;
}

}  // namespace

std::vector<SlotSpec> GridSlots(int n) {
  std::vector<SlotSpec> slots;
  const float b = 800.0f / static_cast<float>(n);
  // For n = 10 a cell is 80 units and the first centre is (-360, 360). The scale of about 1.105
  // makes a gem 80.6 units wide, so neighbours overlap slightly instead of leaving gaps.
  const float s = b / 72.42f, x0 = b * 0.5f - 400, y0 = 400 - b * 0.5f;
  slots.reserve(static_cast<size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) slots.push_back({2, 0, s, {x0 + b * c, y0 - b * r}});
  return slots;
}

std::vector<SlotSpec> MosaicSlots(float side, float spacing, const std::vector<int>& cuts, Rotation rotation,
                                  uint32_t seed) {
  Seeded random = LayoutRandom(seed);
  std::vector<SlotSpec> slots;
  const float rowStep = spacing * 0.866f;
  const int rows = static_cast<int>(side / rowStep);
  const int cols = static_cast<int>(side / spacing);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      SlotSpec slot;
      // The list of cuts must not be empty, since its size is the divisor.
      slot.e = cuts[random.Next() % cuts.size()];
      const float jitter = spacing * 0.04f;
      // Odd rows shift right and even rows left by a quarter of the spacing, which puts
      // neighbouring rows half a cell apart.
      slot.p = {-side / 2 + spacing * (c + 0.5f + (r % 2 ? 0.25f : -0.25f)) + (random.Unit() - 0.5f) * jitter,
                side / 2 - rowStep * (r + 0.5f) + (random.Unit() - 0.5f) * jitter};
      switch (rotation) {
        case Rotation::Upright: slot.t = 0; break;
        case Rotation::Random: slot.t = random.Unit() * 2 * kPi; break;
        // Turns the gem's top away from the centre: a slot straight above the centre gets 0, one
        // to the right gets minus a quarter turn.
        case Rotation::Radial: slot.t = std::atan2(slot.p.y, slot.p.x) - kPi / 2; break;
        case Rotation::Steps: slot.t = static_cast<float>(random.Next() % 12) * kPi / 6; break;
      }
      slot.s = ScaleFor(slot.e, spacing) * (0.9f + 0.1f * random.Unit());
      slots.push_back(slot);
    }
  return slots;
}

std::vector<SlotSpec> RingSlots(float side, float spacing, const std::vector<int>& cuts, uint32_t seed) {
  Seeded random = LayoutRandom(seed);
  std::vector<SlotSpec> slots;
  slots.push_back({cuts[0], 0, ScaleFor(cuts[0], spacing), {0, 0}});
  // Stops half a spacing short of the edge. A side of 800 with spacing 24 gives 16 rings, the last
  // at radius 384.
  for (float radius = spacing; radius < side / 2 - spacing / 2; radius += spacing) {
    const int count = std::max(6, static_cast<int>(2 * kPi * radius / spacing));
    const int cut = cuts[random.Next() % cuts.size()];
    const float phase = random.Unit() * 2 * kPi;
    for (int i = 0; i < count; ++i) {
      const float a = phase + 2 * kPi * i / count;
      SlotSpec slot;
      slot.e = cut;
      slot.p = {radius * std::cos(a), radius * std::sin(a)};
      // Points the gem's width along the ring. fmod keeps the sign of its argument, so the two
      // added full turns help keep the result from going negative.
      slot.t = std::fmod(a + kPi / 2 + 4 * kPi, 2 * kPi);  // along the ring
      slot.s = ScaleFor(cut, std::min(spacing, 2 * kPi * radius / count));
      slots.push_back(slot);
    }
  }
  return slots;
}

Sample SampleSlot(const Image& picture, float side, const SlotSpec& slot) {
  // The nine samples span 0.6 of the gem's larger side and ignore its cut and rotation.
  const float reach = kGemSize * slot.s * 0.3f;
  float sum[4] = {0, 0, 0, 0};
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const float x = slot.p.x + dx * reach, y = slot.p.y + dy * reach;
      // A slot at the right edge, x = side / 2, would give column picture.width; clamping brings
      // it and samples beyond the drawing back to the border pixels.
      const int px = std::clamp(static_cast<int>((x / side + 0.5f) * picture.width), 0, picture.width - 1);
      const int py = std::clamp(static_cast<int>((0.5f - y / side) * picture.height), 0, picture.height - 1);
      const uint8_t* p = picture.At(px, py);
      const float a = p[3] / 255.0f;
      sum[0] += p[0] / 255.0f * a, sum[1] += p[1] / 255.0f * a, sum[2] += p[2] / 255.0f * a, sum[3] += a;
      ++n;
    }
  Sample sample;
  sample.alpha = sum[3] / n;
  // Alpha is averaged over all nine samples, but colour only by how opaque each is; if all are
  // clear, the colour keeps its default.
  if (sum[3] > 0) sample.colour = {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]};
  return sample;
}

}  // namespace ContentBuilder
