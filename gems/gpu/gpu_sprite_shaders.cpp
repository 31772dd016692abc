#include "gems/gpu/gpu_sprite_shaders.h"

#include <algorithm>
#include <array>
#include <emmintrin.h>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>

#include "engine/render/affine2d.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture_array.h"
#include "gems/catalogue/gem_shader.h"

namespace Velmo::Gems {

namespace {

using Engine::Vector2;
using Engine::Vector4;
using Engine::Render::Vertex;

using Engine::Render::Affine2D;

// An offset placed by the map: without its translation.
Vector2 PlaceOffset(const Affine2D& m, float x, float y) { return {m.a * x + m.c * y, m.b * x + m.d * y}; }

int Id(std::string_view property) { return Engine::MaterialPropertyBlock::PropertyToID(property); }

// Clamped by the processor's min and max (std::clamp compiles to branches here): whether a
// sparkle is blinking is as good as random, and a branch on it would mostly be guessed wrong.
uint8_t AlphaByte(float alpha) {
  const float clamped = _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(alpha), _mm_setzero_ps()), _mm_set_ss(1.0f)));
  return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

// AlphaByte of four values, each in the low byte of its lane.
[[gnu::always_inline]] inline __m128i AlphaBytes(__m128 alphas) {
  const __m128 clamped = _mm_min_ps(_mm_max_ps(alphas, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

// GemShader::Frame of four turns (frame index plus offset, in each lane) for more than one slice,
// the same arithmetic to the bit, with floor worked out from the truncation (SSE2 has no floor).
[[gnu::always_inline]] inline __m128i Frames(__m128 turns, int slices) {
  const __m128 one = _mm_set1_ps(1.0f);
  // From 2^23 up (and infinities) a float is whole already, and too large to truncate.
  const __m128 whole = _mm_cmpge_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), turns), _mm_set1_ps(8388608.0f));
  __m128 floor = _mm_cvtepi32_ps(_mm_cvttps_epi32(turns));
  floor = _mm_sub_ps(floor, _mm_and_ps(_mm_cmpgt_ps(floor, turns), one));
  floor = _mm_or_ps(_mm_and_ps(whole, turns), _mm_andnot_ps(whole, floor));
  const __m128 fraction = _mm_sub_ps(turns, floor);
  const __m128i frame = _mm_cvttps_epi32(
      _mm_add_ps(_mm_mul_ps(fraction, _mm_set1_ps(static_cast<float>(slices))), _mm_set1_ps(0.5f)));
  const __m128i wrapped =
      _mm_sub_epi32(frame, _mm_and_si128(_mm_cmpgt_epi32(frame, _mm_set1_epi32(slices - 1)), _mm_set1_epi32(slices)));
  const __m128 finite = _mm_cmpeq_ps(_mm_sub_ps(turns, turns), _mm_setzero_ps());
  return _mm_and_si128(wrapped, _mm_castps_si128(finite));
}

// Where quads land on the target, with the fast case of a camera that neither turns nor
// shears (most frames: an orthographic camera looking straight at the board).
struct Placement {
  Affine2D world;
  bool axisAligned;
  explicit Placement(const Engine::Matrix4x4& worldToTarget)
      : world(Affine2D::FromMatrix(worldToTarget)), axisAligned(world.b == 0 && world.c == 0) {}
};

// A quad's texture coordinates as (u min, v min, u max, v max).
__m128 UVBounds(const Engine::Rect& uv) { return _mm_setr_ps(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height); }

// The four vertices of a quad, corners bottom-left, top-left, top-right, bottom-right, from
// their x and y, the quad's UVBounds and its colour in each lane, in five stores.
[[gnu::always_inline]] inline void StoreQuad(Vertex* v, __m128 xs, __m128 ys, __m128 uv, __m128 colour) {
  static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, color) == 8 && offsetof(Vertex, uv) == 12);
  // The twenty floats: x0 y0 c u0 | v0 x1 y1 c | u0 v1 x2 y2 | c u1 v1 x3 | y3 c u1 v0.
  const __m128 p01 = _mm_unpacklo_ps(xs, ys), p23 = _mm_unpackhi_ps(xs, ys);
  float* out = reinterpret_cast<float*>(v);
  _mm_storeu_ps(out, _mm_movelh_ps(p01, _mm_unpacklo_ps(colour, uv)));
  _mm_storeu_ps(out + 4, _mm_shuffle_ps(_mm_shuffle_ps(uv, p01, _MM_SHUFFLE(2, 2, 1, 1)),
                                        _mm_shuffle_ps(p01, colour, _MM_SHUFFLE(0, 0, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0)));
  _mm_storeu_ps(out + 8, _mm_shuffle_ps(uv, p23, _MM_SHUFFLE(1, 0, 3, 0)));
  _mm_storeu_ps(out + 12, _mm_shuffle_ps(_mm_unpackhi_ps(colour, uv), _mm_shuffle_ps(uv, p23, _MM_SHUFFLE(2, 2, 3, 3)),
                                         _MM_SHUFFLE(2, 0, 1, 0)));
  _mm_storeu_ps(out + 16, _mm_shuffle_ps(_mm_shuffle_ps(p23, colour, _MM_SHUFFLE(0, 0, 3, 3)), uv, _MM_SHUFFLE(1, 2, 2, 0)));
}

// White with that alpha, in each lane.
__m128 WhiteWithAlpha(uint8_t alpha) {
  return _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x00FFFFFFu | static_cast<uint32_t>(alpha) << 24)));
}

// The cosine and sine of a quad's angle (1 and 0 unturned).
struct Turn {
  float cos = 1, sin = 0;
};

// Works out each turned quad's cosine and sine only when its angle changed since the renderer's
// last pass (sparkles keep theirs for a whole blink). Without a memo they are worked out each time.
class TurnMemo {
 public:
  TurnMemo(Engine::ShaderMemo* memo, const void* shader, size_t n)
      : kept_(memo ? memo->Claim(shader, n) : std::span<Vector4>{}) {}
  Turn Of(size_t i, float angle) {
    if (angle == 0) return {};
    if (i >= kept_.size()) return {std::cos(angle), std::sin(angle)};
    Vector4& k = kept_[i];
    if (k.x != angle) k = {angle, std::cos(angle), std::sin(angle), 0};
    return {k.y, k.z};
  }

 private:
  std::span<Vector4> kept_;
};

// Writes a quad of size (w, h) placed by the PRS (turned by `turn`, plus a world offset) on the
// target, corners bottom-left, top-left, top-right, bottom-right.
[[gnu::always_inline]] inline void PlaceQuad(Vertex* v, const Placement& at, const Vector4& prs, Turn turn, float w,
                                             float h, Vector2 offset, __m128 uv, __m128 colour) {
  const Affine2D& world = at.world;
  const __m128 minusMinusPlusPlus = _mm_setr_ps(-1, -1, 1, 1), minusPlusPlusMinus = _mm_setr_ps(-1, 1, 1, -1);
  if (prs.z == 0 && at.axisAligned) {
    // Most sprites of a board stand unturned: the general form below with its zero terms left
    // out (the same numbers, but for the sign of a zero).
    const float cx = world.a * (prs.x + offset.x) + world.tx, cy = world.d * (prs.y + offset.y) + world.ty;
    const float ux = world.a * (prs.w * w * 0.5f), vy = world.d * (prs.w * h * 0.5f);
    StoreQuad(v, _mm_add_ps(_mm_set1_ps(cx), _mm_mul_ps(_mm_set1_ps(ux), minusMinusPlusPlus)),
              _mm_add_ps(_mm_set1_ps(cy), _mm_mul_ps(_mm_set1_ps(vy), minusPlusPlusMinus)), uv, colour);
    return;
  }
  const float c = turn.cos * prs.w, s = turn.sin * prs.w;
  const Vector2 centre = world.Apply({prs.x + offset.x, prs.y + offset.y});
  const Vector2 u = PlaceOffset(world, c * w * 0.5f, s * w * 0.5f);
  const Vector2 vv = PlaceOffset(world, -s * h * 0.5f, c * h * 0.5f);
  // Corner k is centre -+ u -+ v, summed in that order.
  const __m128 xs = _mm_add_ps(_mm_add_ps(_mm_set1_ps(centre.x), _mm_mul_ps(_mm_set1_ps(u.x), minusMinusPlusPlus)),
                               _mm_mul_ps(_mm_set1_ps(vv.x), minusPlusPlusMinus));
  const __m128 ys = _mm_add_ps(_mm_add_ps(_mm_set1_ps(centre.y), _mm_mul_ps(_mm_set1_ps(u.y), minusMinusPlusPlus)),
                               _mm_mul_ps(_mm_set1_ps(vv.y), minusPlusPlusMinus));
  StoreQuad(v, xs, ys, uv, colour);
}

// The four columns of four vectors: out[k] holds lane k of each of them.
[[gnu::always_inline]] inline void Transpose(const Vector4* const in[4], __m128 out[4]) {
  out[0] = _mm_loadu_ps(&in[0]->x), out[1] = _mm_loadu_ps(&in[1]->x);
  out[2] = _mm_loadu_ps(&in[2]->x), out[3] = _mm_loadu_ps(&in[3]->x);
  _MM_TRANSPOSE4_PS(out[0], out[1], out[2], out[3]);
}

// PlaceQuad of four quads at once, each lane of the arithmetic one quad's, in the same
// operations and order, so every vertex is the one PlaceQuad writes. `prs` and `size` (w, h)
// are the quads' by lane; none may take PlaceQuad's unturned case (the caller checks).
[[gnu::always_inline]] inline void PlaceFourTurned(Vertex* v, const Placement& at, const __m128 prs[4],
                                                   const Turn turns[4], __m128 w, __m128 h, __m128 uv,
                                                   const __m128 colours[4]) {
  const Affine2D& m = at.world;
  const __m128 a = _mm_set1_ps(m.a), b = _mm_set1_ps(m.b), c = _mm_set1_ps(m.c), d = _mm_set1_ps(m.d);
  const __m128 half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
  const __m128 cosines = _mm_setr_ps(turns[0].cos, turns[1].cos, turns[2].cos, turns[3].cos);
  const __m128 sines = _mm_setr_ps(turns[0].sin, turns[1].sin, turns[2].sin, turns[3].sin);
  const __m128 cs = _mm_mul_ps(cosines, prs[3]), sn = _mm_mul_ps(sines, prs[3]);
  // centre = world.Apply(position + no offset)
  const __m128 x = _mm_add_ps(prs[0], zero), y = _mm_add_ps(prs[1], zero);
  const __m128 centreX = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, x), _mm_mul_ps(c, y)), _mm_set1_ps(m.tx));
  const __m128 centreY = _mm_add_ps(_mm_add_ps(_mm_mul_ps(b, x), _mm_mul_ps(d, y)), _mm_set1_ps(m.ty));
  // u = PlaceOffset(c w / 2, s w / 2), v = PlaceOffset(-s h / 2, c h / 2)
  const __m128 ux0 = _mm_mul_ps(_mm_mul_ps(cs, w), half), uy0 = _mm_mul_ps(_mm_mul_ps(sn, w), half);
  const __m128 vx0 = _mm_mul_ps(_mm_mul_ps(_mm_xor_ps(sn, _mm_set1_ps(-0.0f)), h), half);
  const __m128 vy0 = _mm_mul_ps(_mm_mul_ps(cs, h), half);
  const __m128 ux = _mm_add_ps(_mm_mul_ps(a, ux0), _mm_mul_ps(c, uy0));
  const __m128 uy = _mm_add_ps(_mm_mul_ps(b, ux0), _mm_mul_ps(d, uy0));
  const __m128 vx = _mm_add_ps(_mm_mul_ps(a, vx0), _mm_mul_ps(c, vy0));
  const __m128 vy = _mm_add_ps(_mm_mul_ps(b, vx0), _mm_mul_ps(d, vy0));
  // Corner k is centre -+ u -+ v (adding a term times -1 is subtracting it, to the bit).
  __m128 xs[4] = {_mm_sub_ps(_mm_sub_ps(centreX, ux), vx), _mm_add_ps(_mm_sub_ps(centreX, ux), vx),
                  _mm_add_ps(_mm_add_ps(centreX, ux), vx), _mm_sub_ps(_mm_add_ps(centreX, ux), vx)};
  __m128 ys[4] = {_mm_sub_ps(_mm_sub_ps(centreY, uy), vy), _mm_add_ps(_mm_sub_ps(centreY, uy), vy),
                  _mm_add_ps(_mm_add_ps(centreY, uy), vy), _mm_sub_ps(_mm_add_ps(centreY, uy), vy)};
  _MM_TRANSPOSE4_PS(xs[0], xs[1], xs[2], xs[3]);
  _MM_TRANSPOSE4_PS(ys[0], ys[1], ys[2], ys[3]);
  for (int q = 0; q < 4; ++q) StoreQuad(v + 4 * q, xs[q], ys[q], uv, colours[q]);
}

// The quads a renderer can hold: its mesh's, no more than its arrays hold.
size_t QuadCount(const Engine::MeshDraw& draw, std::span<const Vector4> a, std::span<const Vector4> b) {
  return std::min({draw.mesh.Vertices().size() / 4, a.size(), b.size()});
}

// Calls place(i, alpha) for each quad i below n whose alpha byte is not 0, in order, or
// placeFour(i[4], alpha[4]) for each four of the shown ones in a row. The alpha comes from
// alphasOf(i), the alphas of quads i to i + 3 (one lane each), or alphaOf(i) for one. The shown
// quads of a stretch are listed first, four at a time, without a branch per quad, then placed:
// which sparkles are blinking is as good as random, and a branch on it would mostly be guessed
// wrong.
template <class AlphasOf, class AlphaOf, class Place, class PlaceFour>
[[gnu::always_inline]] inline void ForEachShown(size_t n, AlphasOf alphasOf, AlphaOf alphaOf, Place place,
                                                PlaceFour placeFour) {
  constexpr size_t kStretch = 256;
  std::array<uint32_t, kStretch> shown;
  std::array<uint8_t, kStretch> alphas;
  for (size_t start = 0; start < n; start += kStretch) {
    const size_t end = std::min(n, start + kStretch);
    size_t count = 0, i = start;
    auto list = [&](size_t slot, uint8_t alpha) {
      shown[count] = static_cast<uint32_t>(slot);
      alphas[count] = alpha;
      count += alpha != 0;
    };
    for (; i + 4 <= end; i += 4) {
      alignas(16) uint32_t bytes[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(bytes), AlphaBytes(alphasOf(i)));
      for (size_t lane = 0; lane < 4; ++lane) list(i + lane, static_cast<uint8_t>(bytes[lane]));
    }
    for (; i < end; ++i) list(i, AlphaByte(alphaOf(i)));
    size_t k = 0;
    for (; k + 4 <= count; k += 4) placeFour(&shown[k], &alphas[k]);
    for (; k < count; ++k) place(shown[k], alphas[k]);
  }
}

// Basic and Sparkle: the main texture whole, at PRS; `alphaOf` reads a size-alpha vector
// (negative or zero: not drawn), `sizeAt` the index of its width.
class PRSSpriteShader final : public Engine::Shader {
 public:
  PRSSpriteShader(std::string_view name, std::string_view prs, std::string_view sizeAlpha, bool additive)
      : Shader(std::string(name)), prs_(Id(prs)), sizeAlpha_(Id(sizeAlpha)), additive_(additive) {}

  MeshInputs MeshDrawInputs() const override { return {.reusable = true, .objectSpace = true}; }

  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw,
                Engine::Render::DrawList& out) const override {
    const auto prs = draw.properties.GetVectorArray(prs_);
    const auto sizeAlpha = draw.properties.GetVectorArray(sizeAlpha_);
    const auto& texture = material.MainTexture();
    if (!texture) return;
    const size_t n = QuadCount(draw, prs, sizeAlpha);
    Engine::Render::DrawState state = draw.state;
    state.texture = texture.get();
    state.blend = additive_ ? Engine::Render::BlendMode::Additive : Engine::Render::BlendMode::Alpha;
    const Placement at(draw.objectToTarget);
    const __m128 whole = UVBounds({0, 0, 1, 1});
    TurnMemo turns(draw.memo, this, n);
    Vertex* const first = out.ReserveQuads(static_cast<int>(n));
    Vertex* v = first;
    // Basic: (visible, alpha, w, h); Sparkle: (alpha, w, h, 0). `alphaOf` and `sizeOf` read one
    // slot's vector; `alphasOf` the alphas of four slots from the columns of their vectors, and
    // the size's columns are `width` and `width + 1`.
    auto emit = [&](auto alphaOf, auto sizeOf, auto alphasOf, int width) {
      auto placeOne = [&](size_t i, uint8_t alpha) {
        const Vector2 size = sizeOf(sizeAlpha[i]);
        PlaceQuad(v, at, prs[i], turns.Of(i, prs[i].z), size.x, size.y, {}, whole, WhiteWithAlpha(alpha));
        v += 4;
      };
      ForEachShown(
          n,
          [&](size_t i) {
            const Vector4* const slots[4] = {&sizeAlpha[i], &sizeAlpha[i + 1], &sizeAlpha[i + 2], &sizeAlpha[i + 3]};
            __m128 columns[4];
            Transpose(slots, columns);
            return alphasOf(columns);
          },
          [&](size_t i) { return alphaOf(sizeAlpha[i]); }, placeOne,
          [&](const uint32_t* shown, const uint8_t* alphas) {
            __m128 place[4];
            const Vector4* const placed[4] = {&prs[shown[0]], &prs[shown[1]], &prs[shown[2]], &prs[shown[3]]};
            Transpose(placed, place);
            // PlaceQuad takes its unturned case one quad at a time (the shadows: every quad).
            if (at.axisAligned && _mm_movemask_ps(_mm_cmpeq_ps(place[2], _mm_setzero_ps())) != 0) {
              for (int q = 0; q < 4; ++q) placeOne(shown[q], alphas[q]);
              return;
            }
            __m128 sizes[4];
            const Vector4* const sized[4] = {&sizeAlpha[shown[0]], &sizeAlpha[shown[1]], &sizeAlpha[shown[2]],
                                             &sizeAlpha[shown[3]]};
            Transpose(sized, sizes);
            Turn turned[4];
            __m128 colours[4];
            for (int q = 0; q < 4; ++q) {
              turned[q] = turns.Of(shown[q], prs[shown[q]].z);
              colours[q] = WhiteWithAlpha(alphas[q]);
            }
            PlaceFourTurned(v, at, place, turned, sizes[width], sizes[width + 1], whole, colours);
            v += 16;
          });
    };
    if (additive_)
      emit([](const Vector4& sa) { return sa.x; }, [](const Vector4& sa) { return Vector2{sa.y, sa.z}; },
           [](const __m128* columns) { return columns[0]; }, 1);
    else
      emit([](const Vector4& sa) { return sa.x != 0 ? sa.y : 0.0f; }, [](const Vector4& sa) { return Vector2{sa.z, sa.w}; },
           [](const __m128* columns) {
             return _mm_and_ps(_mm_cmpneq_ps(columns[0], _mm_setzero_ps()), columns[1]);
           },
           2);
    out.CommitQuads(state, static_cast<int>((v - first) / 4));
  }

 private:
  int prs_, sizeAlpha_;
  bool additive_;
};

// Writes a quad's texture coordinates (UVBounds) in place, in the corner order of StoreQuad.
[[gnu::always_inline]] inline void StoreQuadUV(Vertex* v, __m128 uv) {
  // (u min, v max, u max, v min): the top-left's and the bottom-right's.
  const __m128 crossed = _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(1, 2, 3, 0));
  _mm_storel_pi(reinterpret_cast<__m64*>(&v[0].uv), uv);
  _mm_storel_pi(reinterpret_cast<__m64*>(&v[1].uv), crossed);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&v[2].uv), uv);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&v[3].uv), crossed);
}

// Gem and GemBlur.
class GemSpriteShader final : public Engine::Shader {
 public:
  GemSpriteShader(std::string_view name, std::string_view prs, std::string_view sizeAlpha, std::string_view blur)
      : Shader(std::string(name)), prs_(Id(prs)), sizeAlpha_(Id(sizeAlpha)), blur_(blur.empty() ? -1 : Id(blur)),
        weights_(Id("_BlurAlphaArray")), frameIndex_(Engine::Shader::GlobalID(GemShader::FrameIndexProperty)) {}

  // The blurred gems measure their streak on the target, so they read the view. The frame index
  // chooses the slices alone, so a new one rewrites the texture coordinates of the quads whose
  // slice it changes.
  MeshInputs MeshDrawInputs() const override {
    return {.reusable = true, .globals = {&frameIndex_, 1}, .objectSpace = blur_ < 0, .redrawsInPlace = true};
  }

  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw,
                Engine::Render::DrawList& out) const override {
    const auto* array = dynamic_cast<const Engine::Texture2DArray*>(material.MainTexture().get());
    if (!array) return;
    const Gems gems(*this, *array, draw);
    Engine::Render::DrawState state = draw.state;
    state.texture = array->Atlas().get();
    state.blend = Engine::Render::BlendMode::Alpha;
    const float frameIndex = Engine::Shader::GetGlobalFloat(frameIndex_);
    TurnMemo turns(draw.memo, this, gems.n);
    Vertex* const first = out.ReserveQuads(static_cast<int>(gems.n) * gems.blurCopies);
    Vertex* v = first;
    for (size_t i = 0; i < gems.n; ++i) {
      const Vector4& sa = gems.sizeAlpha[i];
      const uint8_t alpha = AlphaByte(sa.x);
      if (alpha == 0) continue;
      const __m128 uv = gems.SliceUV(frameIndex, sa.w);
      const int copies = gems.CopiesOf(i);
      const Turn turn = turns.Of(i, gems.prs[i].z);
      if (copies == 1) {
        PlaceQuad(v, gems.at, gems.prs[i], turn, sa.y, sa.z, {}, uv, WhiteWithAlpha(alpha));
        v += 4;
        continue;
      }
      for (int k = 0; k < copies; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(copies - 1) - 0.5f;
        const Vector2 offset{gems.streaks[i].x * t, gems.streaks[i].y * t};
        const float share = gems.weights[static_cast<size_t>(k)] / gems.maxWeight;
        PlaceQuad(v, gems.at, gems.prs[i], turn, sa.y, sa.z, offset, uv, WhiteWithAlpha(AlphaByte(sa.x * share)));
        v += 4;
      }
    }
    out.CommitQuads(state, static_cast<int>((v - first) / 4));
  }

  // Walks the quads as DrawMesh does, counting the vertices of those drawn (hidden and
  // transparent ones are not), and rewrites the texture coordinates of those whose slice moved.
  bool RedrawInPlace(const Engine::Material& material, const Engine::MeshDraw& draw,
                     std::span<const float> lastGlobals, std::span<Vertex> kept) const override {
    const auto* array = dynamic_cast<const Engine::Texture2DArray*>(material.MainTexture().get());
    if (!array) return kept.empty();
    const Gems gems(*this, *array, draw);
    const float was = lastGlobals[0], now = Engine::Shader::GetGlobalFloat(frameIndex_);
    Vertex* v = kept.data();
    const Vertex* const end = v + kept.size();
    size_t i = 0;
    if (gems.blurCopies == 1 && gems.slices > 1)
      for (; i + 4 <= gems.n; i += 4) {
        // Four gems drawn once each: which are drawn, and which of those show another slice.
        const Vector4* sa = &gems.sizeAlpha[i];
        const __m128 xw01 = _mm_shuffle_ps(_mm_loadu_ps(&sa[0].x), _mm_loadu_ps(&sa[1].x), _MM_SHUFFLE(3, 0, 3, 0));
        const __m128 xw23 = _mm_shuffle_ps(_mm_loadu_ps(&sa[2].x), _mm_loadu_ps(&sa[3].x), _MM_SHUFFLE(3, 0, 3, 0));
        const __m128 alphas = _mm_shuffle_ps(xw01, xw23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 offsets = _mm_shuffle_ps(xw01, xw23, _MM_SHUFFLE(3, 1, 3, 1));
        const int drawn =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(AlphaBytes(alphas), _mm_setzero_si128())));
        const __m128i slices = Frames(_mm_add_ps(_mm_set1_ps(now), offsets), gems.slices);
        const __m128i before = Frames(_mm_add_ps(_mm_set1_ps(was), offsets), gems.slices);
        const int moved = drawn & ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(slices, before)));
        static constexpr int kCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
        if (end - v < 4 * kCount[drawn]) return false;
        if (moved != 0) {
          alignas(16) int slice[4];
          _mm_store_si128(reinterpret_cast<__m128i*>(slice), slices);
          for (int m = moved; m != 0; m &= m - 1) {
            const int lane = __builtin_ctz(static_cast<unsigned>(m));
            StoreQuadUV(v + 4 * kCount[drawn & ((1 << lane) - 1)], gems.sliceUV[static_cast<size_t>(slice[lane])].uv);
          }
        }
        v += 4 * kCount[drawn];
      }
    for (; i < gems.n; ++i) {
      const Vector4& sa = gems.sizeAlpha[i];
      if (AlphaByte(sa.x) == 0) continue;
      const int copies = gems.CopiesOf(i);
      if (end - v < 4 * copies) return false;
      const int slice = GemShader::Frame(now, sa.w, gems.slices);
      if (slice != GemShader::Frame(was, sa.w, gems.slices))
        for (int k = 0; k < copies; ++k) StoreQuadUV(v + 4 * k, gems.sliceUV[static_cast<size_t>(slice)].uv);
      v += 4 * copies;
    }
    return v == end;
  }

 private:
  // What a pass reads of the renderer's arrays and the texture array.
  struct Gems {
    Gems(const GemSpriteShader& shader, const Engine::Texture2DArray& array, const Engine::MeshDraw& draw)
        : prs(draw.properties.GetVectorArray(shader.prs_)),
          sizeAlpha(draw.properties.GetVectorArray(shader.sizeAlpha_)),
          streaks(shader.blur_ < 0 ? std::span<const Vector4>{} : draw.properties.GetVectorArray(shader.blur_)),
          weights(shader.blur_ < 0 ? std::span<const float>{} : draw.properties.GetFloatArray(shader.weights_)),
          maxWeight(weights.empty() ? 0.0f : *std::max_element(weights.begin(), weights.end())),
          at(draw.objectToTarget),
          n(QuadCount(draw, prs, sizeAlpha)),
          blurCopies(maxWeight > 0 ? static_cast<int>(weights.size()) : 1),
          slices(array.Depth()) {
      for (int k = 0; k < slices; ++k) sliceUV[static_cast<size_t>(k)].uv = UVBounds(array.SliceUVRect(k));
    }
    // A moving blurred gem is drawn along its streak on the target.
    int CopiesOf(size_t i) const {
      if (blurCopies == 1 || i >= streaks.size()) return 1;
      const Vector2 streak = PlaceOffset(at.world, streaks[i].x, streaks[i].y);
      return streak.x * streak.x + streak.y * streak.y >= 0.25f ? blurCopies : 1;
    }
    __m128 SliceUV(float frameIndex, float offset) const {
      return sliceUV[static_cast<size_t>(GemShader::Frame(frameIndex, offset, slices))].uv;
    }

    std::span<const Vector4> prs, sizeAlpha, streaks;
    std::span<const float> weights;
    float maxWeight;
    Placement at;
    size_t n;
    int blurCopies;
    int slices;
    struct Bounds {  // a vector type is no template argument without losing its alignment
      __m128 uv;
    };
    std::array<Bounds, Engine::Texture2DArray::kMaxDepth> sliceUV;
  };

  int prs_, sizeAlpha_, blur_, weights_;
  int frameIndex_;
};

class EmbossShader final : public Engine::Shader {
 public:
  EmbossShader() : Shader(std::string(GPUSpriteShaders::Emboss)) {}
  MeshInputs MeshDrawInputs() const override { return {.reusable = true, .objectSpace = true}; }

  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw,
                Engine::Render::DrawList& out) const override {
    const auto& texture = material.MainTexture();
    if (!texture) return;
    static const int alphasId = Id("_Alphas_Emboss");
    const auto alphas = draw.properties.GetVectorArray(alphasId);
    const auto& positions = draw.mesh.Vertices();
    const auto& uv = draw.mesh.UV();
    if (uv.size() != positions.size()) return;
    const size_t n = std::min(positions.size() / 4, alphas.size());
    auto alphaOf = [&](size_t i) { return AlphaByte(alphas[i].x != 0 ? alphas[i].y : 0.0f); };
    size_t shown = 0;
    for (size_t i = 0; i < n; ++i) shown += alphaOf(i) > 0;
    if (shown == 0) return;
    Engine::Render::DrawState state = draw.state;
    state.texture = texture.get();
    Vertex* v = out.AllocateQuads(state, static_cast<int>(shown));
    const Affine2D object = Affine2D::FromMatrix(draw.objectToTarget);
    // The baked quad's corners are bottom-left, bottom-right, top-left, top-right.
    static constexpr size_t kCorner[4] = {0, 2, 3, 1};
    for (size_t i = 0; i < n; ++i) {
      const uint8_t alpha = alphaOf(i);
      if (alpha == 0) continue;
      for (size_t c = 0; c < 4; ++c) {
        const size_t source = 4 * i + kCorner[c];
        v[c] = {object.Apply({positions[source].x, positions[source].y}), {255, 255, 255, alpha}, uv[source]};
      }
      v += 4;
    }
  }
};

// The sparkles of UI and scene gems: the picture added to what lies below, tinted by the
// vertex colour (its alpha fades the blink).
class AdditiveParticleShader final : public Engine::Shader {
 public:
  AdditiveParticleShader() : Shader(std::string(GPUSpriteShaders::AdditiveParticle)) {}
  MeshInputs MeshDrawInputs() const override { return {.reusable = true}; }
  void Draw(const Engine::Material& material, const Engine::ShadedMesh& mesh,
            Engine::Render::DrawList& out) const override {
    Engine::ShadedMesh added = mesh;
    added.state.blend = Engine::Render::BlendMode::Additive;
    Shader::Draw(material, added, out);
  }
};

}  // namespace

void RegisterGPUSpriteShaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    Engine::Shader::Register(
        std::make_unique<PRSSpriteShader>(GPUSpriteShaders::Basic, "_PRS_Basic", "_SizeAlpha_Basic", false));
    Engine::Shader::Register(
        std::make_unique<PRSSpriteShader>(GPUSpriteShaders::Sparkle, "_PRS_Sparkle", "_SizeAlpha_Sparkle", true));
    Engine::Shader::Register(std::make_unique<GemSpriteShader>(GPUSpriteShaders::Gem, "_PRS_Gem", "_SizeAlpha_Gem", ""));
    Engine::Shader::Register(std::make_unique<GemSpriteShader>(GPUSpriteShaders::GemBlur, "_PRS_GemBlur",
                                                               "_SizeAlpha_GemBlur", "_BlurData_GemBlur"));
    Engine::Shader::Register(std::make_unique<EmbossShader>());
    Engine::Shader::Register(std::make_unique<AdditiveParticleShader>());
  });
}

}  // namespace Velmo::Gems
