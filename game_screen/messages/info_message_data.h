/*
 * Plain value object that carries a banner's settings from the caller that asks for a message to
 * the view that shows it. The longer constructors delegate to the shorter ones and then fill in
 * the optional parts, so the required fields are set in one place. The particle colour and the
 * sound are optionals that stay empty unless a constructor or setter gives them. Nothing is
 * validated here, and each field can still be changed after construction.
 */
#pragma once
// InfoMessageData: what one in-game message banner shows: a localisation term (a ready text
// that is no term shows unchanged), its colours and font style, where the banner sits, and the
// sound played when it starts.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "foundation/audio/audio_event_id.h"

namespace Velmo::Sparvo {

namespace InfoMessageTypes {
enum class InfoLayoutPosition { Top = 0, Bottom = 1 };
}  // namespace InfoMessageTypes

class InfoMessageData {
 public:
  using InfoLayoutPosition = InfoMessageTypes::InfoLayoutPosition;

  // Leaves the text and font style empty, the position at Top, and no particle colour or sound.
  InfoMessageData() = default;
  // Strings are taken by value and moved into place, so a caller passing a temporary pays for no
  // copy.
  InfoMessageData(std::string message, Engine::Color messageColor, Engine::Color backgroundBlurColor,
                  std::string fontStyle, InfoLayoutPosition layoutPosition)
      : message_(std::move(message)),
        messageColor_(messageColor),
        backgroundBlurColor_(backgroundBlurColor),
        fontStyle_(std::move(fontStyle)),
        layoutPosition_(layoutPosition) {}
  // Differs from the sound overload by the type of the fifth argument: a colour here, a layout
  // position there. The extra field is assigned in the body because a delegating constructor may
  // not have other member initialisers.
  InfoMessageData(std::string message, Engine::Color messageColor, Engine::Color backgroundBlurColor,
                  std::string fontStyle, Engine::Color specificParticleColor, InfoLayoutPosition layoutPosition)
      : InfoMessageData(std::move(message), messageColor, backgroundBlurColor, std::move(fontStyle), layoutPosition) {
    specificParticleColor_ = specificParticleColor;
  }
  InfoMessageData(std::string message, Engine::Color messageColor, Engine::Color backgroundBlurColor,
                  std::string fontStyle, InfoLayoutPosition layoutPosition, AudioEventID audioEventID)
      : InfoMessageData(std::move(message), messageColor, backgroundBlurColor, std::move(fontStyle), layoutPosition) {
    audioEventID_ = audioEventID;
  }
  // Goes through the particle-colour overload, which itself delegates to the basic one; the sound
  // is added last.
  InfoMessageData(std::string message, Engine::Color messageColor, Engine::Color backgroundBlurColor,
                  std::string fontStyle, Engine::Color specificParticleColor, InfoLayoutPosition layoutPosition,
                  AudioEventID audioEventID)
      : InfoMessageData(std::move(message), messageColor, backgroundBlurColor, std::move(fontStyle),
                        specificParticleColor, layoutPosition) {
    audioEventID_ = audioEventID;
  }

  // The reference points into this object, so it must not be kept beyond the object's life or
  // across SetMessage.
  const std::string& Message() const { return message_; }
  void SetMessage(std::string value) { message_ = std::move(value); }
  Engine::Color MessageColor() const { return messageColor_; }
  void SetMessageColor(Engine::Color value) { messageColor_ = value; }
  Engine::Color BackgroundBlurColor() const { return backgroundBlurColor_; }
  void SetBackgroundBlurColor(Engine::Color value) { backgroundBlurColor_ = value; }
  const std::string& FontStyle() const { return fontStyle_; }
  void SetFontStyle(std::string value) { fontStyle_ = std::move(value); }
  std::optional<Engine::Color> SpecificParticleColor() const { return specificParticleColor_; }
  // Passing nullopt removes a colour set earlier.
  void SetSpecificParticleColor(std::optional<Engine::Color> value) { specificParticleColor_ = value; }
  InfoLayoutPosition LayoutPosition() const { return layoutPosition_; }
  void SetLayoutPosition(InfoLayoutPosition value) { layoutPosition_ = value; }
  std::optional<AudioEventID> AudioEventId() const { return audioEventID_; }
  void SetAudioEventId(std::optional<AudioEventID> value) { audioEventID_ = value; }

 private:
  std::string message_;
  Engine::Color messageColor_{};
  Engine::Color backgroundBlurColor_{};
  std::string fontStyle_;
  // Empty means that no colour was chosen, which no ordinary colour value could express without
  // being ambiguous.
  std::optional<Engine::Color> specificParticleColor_;
  InfoLayoutPosition layoutPosition_ = InfoLayoutPosition::Top;
  std::optional<AudioEventID> audioEventID_;
};

}  // namespace Velmo::Sparvo
