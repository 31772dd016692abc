#include "ui/buttons/sprite_renderer_radial_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Velmo::UI {

namespace {

// The corners of the square [-1, 1]^2 by angle clockwise from the top.
constexpr float kCornerAngles[4] = {45, 135, 225, 315};
constexpr Engine::Vector2 kCorners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// Where the ray from the centre at the angle leaves the square [-1, 1]^2.
Engine::Vector2 Boundary(float degrees) {
  const float r = degrees * Engine::Mathf::Deg2Rad;
  const float dx = std::sin(r), dy = std::cos(r);
  const float t = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
  return {Engine::Mathf::Clamp(dx * t, -1.0f, 1.0f), Engine::Mathf::Clamp(dy * t, -1.0f, 1.0f)};
}

Engine::Vector2 Map(Engine::Vector2 p, const Engine::Rect& r) {
  return {r.x + (p.x + 1) * 0.5f * r.width, r.y + (p.y + 1) * 0.5f * r.height};
}

}  // namespace

void BuildRadialFill(const Engine::Rect& rect, const Engine::Rect& uvRect, float fillAmount, float startAngle,
                     bool counterClockwise, RadialFillFan& out) {
  out.positions.clear();
  out.uvs.clear();
  const float fill = Engine::Mathf::Clamp01(fillAmount);
  if (fill <= 0) return;
  auto add = [&](Engine::Vector2 p) {
    out.positions.push_back(Map(p, rect));
    out.uvs.push_back(Map(p, uvRect));
  };
  // Corners by how far along the sweep they lie.
  const float sign = counterClockwise ? -1.0f : 1.0f, length = fill * 360.0f;
  std::pair<float, int> corners[4];
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    float along = std::fmod(sign * (kCornerAngles[i] - startAngle), 360.0f);
    if (along < 0) along += 360.0f;
    if (!(along > 0 && along < length)) continue;
    int at = count++;
    for (; at > 0 && corners[at - 1].first > along; --at) corners[at] = corners[at - 1];
    corners[at] = {along, i};
  }
  add({0, 0});
  add(Boundary(startAngle));
  for (int i = 0; i < count; ++i) add(kCorners[corners[i].second]);
  add(Boundary(startAngle + sign * length));
}

void SpriteRendererRadialFill::Awake() {
  material_.emplace(ShaderName);
  WriteMaterial();
}

void SpriteRendererRadialFill::OnDestroy() { material_.reset(); }

void SpriteRendererRadialFill::WriteMaterial() {
  fanOutdated_ = true;
  if (!material_) return;
  material_->SetColor(kColor, _color);
  material_->SetFloat(kFillAmount, _fillAmount);
  material_->SetFloat(kStartAngle, _startAngle);
  material_->SetInt(kCounterClockwise, _counterClockwise ? 1 : 0);
}

void SpriteRendererRadialFill::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
  sprite_ = std::move(sprite);
  fanOutdated_ = true;
}

void SpriteRendererRadialFill::SetColor(Engine::Color color) {
  _color = color;
  WriteMaterial();
}

void SpriteRendererRadialFill::SetFillAmount(float amount) {
  _fillAmount = Engine::Mathf::Clamp01(amount);
  WriteMaterial();
}

void SpriteRendererRadialFill::SetStartAngle(float degrees) {
  _startAngle = Engine::Mathf::Clamp(degrees, 0.0f, 360.0f);
  WriteMaterial();
}

void SpriteRendererRadialFill::SetCounterClockwise(bool counterClockwise) {
  _counterClockwise = counterClockwise;
  WriteMaterial();
}

const RadialFillFan& SpriteRendererRadialFill::Fan() {
  if (!fanOutdated_) return fan_;
  fanOutdated_ = false;
  if (!sprite_) {
    fan_.positions.clear();
    fan_.uvs.clear();
    return fan_;
  }
  const Engine::Rect r = sprite_->GetRect();
  const float ppu = sprite_->PixelsPerUnit();
  const Engine::Vector2 pivot = sprite_->PivotPixels();
  const Engine::Rect local{-pivot.x / ppu, -pivot.y / ppu, r.width / ppu, r.height / ppu};
  BuildRadialFill(local, sprite_->UVRect(), _fillAmount, _startAngle, _counterClockwise, fan_);
  return fan_;
}

void SpriteRendererRadialFill::LateUpdate() {
  const RadialFillFan& fan = Fan();
  const Engine::Camera* camera = Engine::Camera::Main();
  if (fan.positions.size() < 3 || !camera) return;
  const Engine::Color32 color{static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(_color.r) * 255)),
                              static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(_color.g) * 255)),
                              static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(_color.b) * 255)),
                              static_cast<uint8_t>(std::lround(Engine::Mathf::Clamp01(_color.a) * 255))};
  const Engine::Transform& transform = GetTransform();
  vertices_.clear();
  for (size_t i = 0; i < fan.positions.size(); ++i) {
    const Engine::Vector3 screen = camera->WorldToScreenPoint(transform.TransformPoint(fan.positions[i]));
    vertices_.push_back({{screen.x, screen.y}, color, fan.uvs[i]});
  }
  indices_.clear();
  for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  Engine::Render::DrawState state;
  state.texture = sprite_->GetTexture().get();
  state.sortingLayer = sortingLayer_;
  state.sortingOrder = sortingOrder_;
  list_.Clear();
  list_.AddTriangles(state, vertices_, indices_);
  Engine::Render::Renderer::Get().Submit(list_);
}

}  // namespace Velmo::UI
