/*
 * Keeps a badge's text, label and size in step and animates its changes. New text goes through
 * SetStringValue, which stores it, updates the label and lays the badge out again; DoValue calls
 * it at once for a hidden badge, ChangeValue from a callback halfway through its scaling.
 * BumpToValue chains such changes after a show.
 */
#include "ui/tabbar/badge.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "ui/buttons/oblong.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {
namespace {

// Whole-number text as the platform's integer parsing takes it: surrounding white space and
// one sign allowed, nothing else, within 32 bits.
std::optional<int> ParseInt(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // A parse that stops early met other characters: for "99+" it ends at the plus, so the text is
  // no number.
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  return value;
}

}  // namespace

void Badge::SetStringValue(std::string value) {
  value_ = std::move(value);
  if (label) label->SetText(value_);
  SetBadgeLayout();
}

int Badge::Value() const { return ParseInt(value_).value_or(kNotANumber); }

void Badge::SetPreferredFontSize(float size) {
  fontSize = size;
  SetBadgeLayout();
}

void Badge::Show() {
  if (canvasGroup) canvasGroup->SetAlpha(1);
}

void Badge::Hide() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool Badge::Visible() const { return canvasGroup && canvasGroup->Alpha() != 0; }

// canvasGroup must be set before this or DoHide is called; Show and Hide do nothing without it.
Engine::Sequence Badge::DoShow(float duration) { return Extensions::DoShowWithScale(*canvasGroup, duration); }

Engine::Sequence Badge::DoHide(float duration) { return Extensions::DoHideWithScale(*canvasGroup, duration); }

Engine::Tween Badge::DoValue(const std::string& value, float duration) {
  if (!Visible()) {
    SetStringValue(value);
    return DoShow(duration);
  }
  if (value != value_) return ChangeValue(value, 0.2f);
  throw std::invalid_argument("Error: The badge's changed value '" + value + "' is the same as the original '" +
                              value_ + "'.");
}

Engine::Sequence Badge::ChangeValue(const std::string& value, float time) {
  // The callback runs later, so it checks a Ref instead of relying on the badge still being alive.
  Engine::Ref<Badge> self(this);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject());
  sequence.Append(Engine::DOScale(GetTransform(), 0.75f, time / 2));
  sequence.AppendCallback([self, value] {
    if (self) self->SetStringValue(value);
  });
  sequence.Append(Engine::DOScale(GetTransform(), 1.0f, time / 2));
  return sequence;
}

Engine::Sequence Badge::BumpToValue(int badgeTargetValue, float totalAnimationTime, float badgeBumpStartDelay) {
  // Read once while building: the chained changes set their text only when the sequence plays, so
  // Value stays at the old number throughout the loop below.
  const int current = Value();
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject());
  sequence.AppendInterval(badgeBumpStartDelay);
  const bool numeric = current != kNotANumber;
  // A target at or below the current value has no changes to share the time among.
  const int steps = numeric ? badgeTargetValue - current : 0;
  const float span = std::max(0.0f, totalAnimationTime - badgeBumpStartDelay);
  // Going from 3 to 6 with 2 s in total and a 0.5 s delay, 1.5 s over 3 changes gives steps of 0.5
  // s.
  const float step = steps > 0 ? span / static_cast<float>(steps) : span;
  sequence.Append(DoShow(step));
  if (numeric)
    for (int v = current + 1; v <= badgeTargetValue; ++v) sequence.Append(ChangeValue(v, step));
  return sequence;
}

void Badge::SetColor(Engine::Color color) {
  if (label) label->SetColor(color);
}

void Badge::SetBackgroundColor(Engine::Color top, Engine::Color bot) {
  if (!background) return;
  background->SetTopColor(top);
  background->SetBottomColor(bot);
}

void Badge::SetBadgeLayout() {
  if (!label) return;
  label->SetFontSize(fontSize);
  label->ForceMeshUpdate();
  const float unlimited = std::numeric_limits<float>::infinity();
  // The height is measured first, with no width limit to wrap the text, and then bounds the width
  // measurement.
  const float h = label->GetPreferredValues(unlimited, 0).y;
  const float w = label->GetPreferredValues(unlimited, h).x;
  const float H = h * (1 + 2 * marginRatio.y);
  // With the default margins and text 20 high, H is 24. Text 8 wide needs 8 + 14.4 = 22.4, so H
  // wins and the badge is a circle; text 30 wide gives a pill 44.4 wide.
  const float width = std::max({minLenght, w + 2 * marginRatio.x * H, H});
  const float height = std::max(H, minLenght);
  Extensions::SetSize(RectFrame(), width, height);
}

}  // namespace Velmo::UI
