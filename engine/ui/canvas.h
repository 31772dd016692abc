#pragma once
// Canvas: the root of a tree of UI elements that are drawn together. A canvas with no enabled
// canvas above it is a root canvas: it covers the screen and its rectangle is the screen size
// divided by its scale factor (one canvas unit is `ScaleFactor` pixels). An overlay canvas
// (and a camera canvas without a live camera) lies in the screen's pixel space (origin at the
// bottom-left); a screen-space-camera canvas stands in its camera's view, `PlaneDistance` in
// front of it, so that UI and world positions share the camera's world space.
//
// A world-space canvas is an object of the scene: its rectangle is its own (in world units,
// with the scale and rotation of its transform and its parents) and it is drawn through its
// event camera (its world camera when set, else the main camera) like a sprite, orthographic
// and on its sorting layer and order among the sprites. A world-space canvas with no camera is
// neither drawn nor hit; it logs one warning. Rect masks clip to the screen rectangle that
// encloses the mask's rectangle as the camera sees it: exact while the mask is square to the
// camera, larger than the mask when it is rotated on screen (hits use the same rectangle).
// Nested canvases follow the mode and camera of their root canvas.
//
// Draw order: canvases draw by sorting layer (SortingLayers order), then sorting order, then
// hierarchy order. A nested canvas draws as part of the canvas above it, in hierarchy order,
// unless it overrides sorting, which gives it its own layer and order. Pointer raycasts
// follow the same order, front first; a canvas's graphics are hit only through a
// GraphicRaycaster on that canvas's object.
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
 public:
  Canvas() = default;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a screen-space-camera canvas (null: the canvas is drawn like an overlay), or
  // the camera a world-space canvas is seen through (null: the main camera).
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // The camera this canvas is drawn and hit through, by its root canvas's mode: overlay null;
  // screen-space-camera its world camera, when alive; world-space its world camera, else the
  // main camera. Null too when the camera sees nothing (no screen, zero size).
  const Camera* EventCamera();
  // Whether the canvas can be drawn and hit: false for a world-space canvas without a camera.
  bool HasView();
  // World space to screen pixels for the graphics of this canvas (identity without a camera).
  Matrix4x4 WorldToScreenMatrix();

  // Pixels per canvas unit of a root canvas (set by its CanvasScaler); at least 0.0001.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale);
  // Sprite pixels that make one canvas unit at a sprite's pixels per unit (100).
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // The layer by id (its index in SortingLayers) or by name; an unknown name gives "Default".
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id);
  const std::string& SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The nearest enabled canvas above this one; null for a root canvas.
  Canvas* ParentCanvas() const;
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  // The outermost enabled canvas above this one, or this one.
  Canvas& RootCanvas();
  // The canvas whose layer and order this one draws with: itself when root or overriding
  // sorting, else that of the canvas above it.
  Canvas& SortingCanvas();
  int RenderSortingLayer() { return SortingCanvas().sortingLayer_; }
  int RenderSortingOrder() { return SortingCanvas().sortingOrder_; }

  // Runs the pending layout rebuilds and updates every root canvas's rectangle now.
  static void ForceUpdateCanvases();
  // Raised once per frame before the canvases are laid out and drawn.
  static Event<>& WillRenderCanvases();

  // The nearest canvas on the object or above it; with includeInactive, canvases on inactive
  // objects and disabled canvases count too.
  static Canvas* FindNearest(const GameObject& object, bool includeInactive = false);

  // Engine side: makes a root canvas's rectangle cover the screen at its scale factor.
  void UpdateRootRect();
  // Engine side: logs, once in the root canvas's life, that it has no camera to be seen through.
  void WarnNoView();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  Ref<Camera> mainCamera_;  // the main camera found last (the search walks the scene)
  bool warnedNoView_ = false;
  float planeDistance_ = 100;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
  bool overrideSorting_ = false;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace Engine::UI
