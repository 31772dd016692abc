#pragma once
// VisualizeMode: the finished artwork. It fades to black, then replays the painting or shows
// the symbolism message and the completion view, whose buttons switch the background, share a
// picture, replay, go back to the free game or leave. A tap on an empty part of the board shows
// or hides the completion view; a tap on a gem shakes it.
//
// Listens under "sparvo-visualize" while enabled. Main thread only.
#include <vector>

#include "game_screen/complete/game_complete_view.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "game_screen/views/sparvo_background_view.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/modes/i_game_mode.h"

namespace Velmo::Sparvo {

class GameViewController;

class VisualizeMode : public Gameplay::Sparvo::IGameMode,
                      public GameCompleteView::IBasicButtonsDelegate,
                      public SparvoShopView::IBasicButtonsDelegate {
 public:
  enum class SpecificButton { Replay = 0, BackToGame = 1 };
  using BackgroundType = SparvoBackgroundView::BackgroundType;
  static constexpr const char* HANDLERS = "sparvo-visualize";

  VisualizeMode(GameViewController& controller, SpecificButton preset, bool autoReplay, bool showAdAfterRecap);

  void Enable(Gameplay::Sparvo::GameManager& manager) override;
  void Disable() override;

  // Completion view buttons.
  void ConfigSpecificButtonPressed() override;
  void ValidateButtonPressed() override;
  void SwitchColorButtonPressed() override;
  void RecordButtonPressed() override;
  void ShareButtonPressed(const std::vector<OverlaysData>& overlays) override;

  // Palette buttons: only skip acts (it ends a replay at once).
  void NextButtonPressed() override {}
  void MagicGemButtonPressed() override {}
  void CounterButtonPressed() override {}
  void SkipButtonPressed() override;

  void Replay(bool showMessage);
  void OnReplayEnded(bool showMessage);

  SpecificButton Preset() const { return preset; }
  BackgroundType CurrentBackground() const { return _backgroundType; }
  bool IsStarting() const { return starting; }
  bool ShowsAdAfterRecap() const { return showAdAfterRecap; }

 private:
  void OnInteractAtBoard(const Gameplay::Sparvo::InteractAtBoardEvent& e);
  void ResetPanState();
  void Feedback();

  GameViewController& controller;
  SpecificButton preset;
  bool autoReplay;
  bool showAdAfterRecap;
  BackgroundType _backgroundType = BackgroundType::Black;
  bool starting = true;
  bool moving = false;
  bool painting = false;
  Gameplay::Sparvo::GameManager* manager = nullptr;
};

}  // namespace Velmo::Sparvo
