/*
 * Builds tweens of UI elements from small accessor types, each a static Get and Set for one
 * property. Make puts an accessor into a MemberPlugin, which reads the start value when the tween
 * starts and writes the blended value at each step. The element is also set as the tween's target,
 * so that calls such as KillTarget can find it.
 */
#include "engine/tween/ui_shortcuts.h"

#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

struct AnchoredPosition {
  static Vector2 Get(const UI::RectTransform& r) { return r.AnchoredPosition(); }
  static void Set(UI::RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }
};
struct AnchoredX {
  static float Get(const UI::RectTransform& r) { return r.AnchoredPosition().x; }
  // The other axis is read afresh at each step, so an X and a Y tween can run on one element
  // without undoing each other.
  static void Set(UI::RectTransform& r, float v) { r.SetAnchoredPosition({v, r.AnchoredPosition().y}); }
};
struct AnchoredY {
  static float Get(const UI::RectTransform& r) { return r.AnchoredPosition().y; }
  static void Set(UI::RectTransform& r, float v) { r.SetAnchoredPosition({r.AnchoredPosition().x, v}); }
};
struct SizeDelta {
  static Vector2 Get(const UI::RectTransform& r) { return r.SizeDelta(); }
  static void Set(UI::RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }
};
struct GroupAlpha {
  static float Get(const UI::CanvasGroup& g) { return g.Alpha(); }
  static void Set(UI::CanvasGroup& g, float v) { g.SetAlpha(v); }
};
struct GraphicColor {
  static Color Get(const UI::Graphic& g) { return g.Color(); }
  static void Set(UI::Graphic& g, Color c) { g.SetColor(c); }
};
// A DOColor tween on the same graphic writes alpha too, so when both run, the one applied last in
// a step decides it.
struct GraphicAlpha {
  static float Get(const UI::Graphic& g) { return g.Color().a; }
  static void Set(UI::Graphic& g, float a) {
    Color c = g.Color();
    c.a = a;
    g.SetColor(c);
  }
};

// Access appears in no parameter and cannot be deduced, so callers spell out the template
// arguments.
template <class Obj, class V, class Access>
Tween Make(Obj& object, V to, float duration) {
  return TweenManager::Current().NewTweener<MemberPlugin<Obj, V, Access>>(duration, object, to).SetTarget(object);
}

}  // namespace

Tween DOAnchorPos(UI::RectTransform& r, Vector2 to, float d) { return Make<UI::RectTransform, Vector2, AnchoredPosition>(r, to, d); }
Tween DOAnchorPosX(UI::RectTransform& r, float to, float d) { return Make<UI::RectTransform, float, AnchoredX>(r, to, d); }
Tween DOAnchorPosY(UI::RectTransform& r, float to, float d) { return Make<UI::RectTransform, float, AnchoredY>(r, to, d); }
Tween DOSizeDelta(UI::RectTransform& r, Vector2 to, float d) { return Make<UI::RectTransform, Vector2, SizeDelta>(r, to, d); }
Tween DOFade(UI::CanvasGroup& g, float to, float d) { return Make<UI::CanvasGroup, float, GroupAlpha>(g, to, d); }
Tween DOColor(UI::Graphic& g, Color to, float d) { return Make<UI::Graphic, Color, GraphicColor>(g, to, d); }
Tween DOFade(UI::Graphic& g, float to, float d) { return Make<UI::Graphic, float, GraphicAlpha>(g, to, d); }

}  // namespace Engine
