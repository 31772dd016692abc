/*
 * Places one mask, sorts its canvas and animates its hole. Both fades go through one routine that
 * drives the mask's alpha and the hole's size in parallel, as a single sequence tied to this
 * object. Starting a fade stops the one before it, so at most one runs on a masker.
 */
#include "ui_components/tutorial/round_masker.h"

#include "engine/render/sorting_layers.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tweening.h"
#include "foundation/device/device_utility.h"
#include "ui/controllers/canvas_extensions.h"

namespace Velmo::Components::Tutorial {

using Utility::DeviceUtility;

void RoundMasker::SetMaskFullScreen() {
  const auto w = static_cast<float>(DeviceUtility::Width());
  const auto h = static_cast<float>(DeviceUtility::Height());
  // The origin is the centre: a size of 1080 x 1920 gives {-540, -960, 1080, 1920}.
  SetMaskedRect({-w / 2, -h / 2, w, h});
}

void RoundMasker::SetMaskedRect(const Engine::Rect& rect) {
  FocusHighlight::PlaceOnMaskRect(Engine::UI::RequireRectTransform(GetGameObject()), rect);
  _visualFocusZone->SetMaskedRect(rect);
}

void RoundMasker::DisplayOverAll() {
  DisplayOver(Engine::SortingLayers::IndexToName(UI::SortingLayerExtensions::GetTopLayer()), 5000, 20);
}

void RoundMasker::DisplayOver(const std::string& layerName, int sortingOrder, int offset) {
  // A nested canvas sorts with its parent until overriding is on, so the order set next would have
  // no effect without it.
  _canvas->SetOverrideSorting(true);
  UI::CanvasExtensions::DisplayOver(*_canvas, layerName, sortingOrder, offset);
}

void RoundMasker::DisplayOver(const Engine::UI::Canvas& parentCanvas, int offset) {
  _canvas->SetOverrideSorting(true);
  UI::CanvasExtensions::DisplayOver(*_canvas, parentCanvas, offset);
}

Engine::Sequence RoundMasker::FadeIn(float opacity, float duration, std::function<void()> callback) {
  return Fade(0, opacity, 1.4f, 1, duration, std::move(callback));
}

Engine::Sequence RoundMasker::FadeOut(float duration, bool destroyOnComplete, std::function<void()> callback) {
  CleanTarget();
  // Starting from the current alpha lets a fade-out take over from an unfinished fade-in without a
  // jump in darkness.
  Engine::Sequence sequence = Fade(Alpha(), 0, 1, 5, duration, std::move(callback));
  if (destroyOnComplete) {
    Engine::Ref<Engine::GameObject> object(&GetGameObject());
    // Destruction hangs on completion, so a fade that is killed early leaves the object alive.
    sequence.OnComplete([object] {
      if (object) Engine::Destroy(object.Get());
    });
  }
  return sequence;
}

Engine::Sequence RoundMasker::Fade(float fromAlpha, float toAlpha, float fromFactor, float toFactor, float duration,
                                   std::function<void()> callback) {
  // The factors multiply the size at the time of the call: 200 shrinks from 280 to 200 on fading
  // in and grows from 200 to 1000 on fading out. Set the focus size again before the next fade-in.
  const Engine::Vector2 startSize = _visualFocusZone->FocusSize();
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), TweenId_Fade);
  Engine::Ref<FocusHighlight> zone = _visualFocusZone;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(Engine::TweenTarget(this)).SetId(TweenId_Fade).SetLink(GetGameObject());
  // The kill hook covers a normal end, an interruption by another fade and the loss of the linked
  // object.
  sequence.OnKill([callback = std::move(callback)] {
    if (callback) callback();
  });
  sequence.Join(Engine::Tweening::Float(fromAlpha, toAlpha, duration, [zone](float alpha) {
    if (zone) zone->SetAlpha(alpha);
  }));
  sequence.Join(Engine::Tweening::Float(fromFactor, toFactor, duration, [zone, startSize](float factor) {
    if (zone) zone->SetFocusSize(startSize * factor);
  }));
  return sequence;
}

}  // namespace Velmo::Components::Tutorial
