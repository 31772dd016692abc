#pragma once
// GameViewController: the game screen. It plays one creation from its opening until the player
// leaves: it owns the creation's GameManager, boots the board into its main view, adds the
// views around it (banner strip, palette holding the tray, completion view, background,
// how-to-play button, info message), starts the mode the launcher asked for, saves the creation with a JPEG preview
// after every step, at the end, on leaving and on pause, and hands the creation back through
// the quit callback. The screen never dismisses itself: a target of the quit callback does.
//
// Saves asked for during a frame are coalesced: one save runs at the end of the frame (after
// rendering) with the state of that moment. A pause, a quit and the game-leave event save at
// once, and unloading writes a save still pending.
//
// Main thread only. Listens under "sparvo-controller" from construction to ViewWillUnload.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/creation.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "game_screen/controller/game_view_controller_params.h"
#include "game_screen/complete/game_complete_view.h"
#include "game_screen/game_mode.h"
#include "game_screen/messages/how_to_play_view.h"
#include "game_screen/messages/info_message.h"
#include "game_screen/messages/message_displayer.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "game_screen/views/sparvo_background_view.h"
#include "services/social/screenshot_controller.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/session/game_manager.h"
#include "ui/typed_views/controller_t.h"
#include "ui_components/controls/ad_banner_background_view.h"

namespace Velmo::Gameplay::Sparvo {
struct GameStartEvent;
struct GameLeaveEvent;
struct GameFinishEvent;
struct InteractAtShopItemEvent;
}  // namespace Velmo::Gameplay::Sparvo

namespace Velmo::Sparvo {

class GamePauseWatcher;

// The tags of what a touch can land on; nothing calls the conversion.
enum class TouchableType { Shop = 0, ShopGem = 1 };
namespace TouchableTypeExtensions {
// The first member, in value order, whose name is the tag (ordinal comparison).
std::optional<TouchableType> ToTouchableType(std::string_view tag);
}  // namespace TouchableTypeExtensions

class GameViewController final
    : public UI::ControllerT<GameViewControllerParams>,
      public GameCompleteView::IActionsDelegate,
      public IMessageDisplayer,
      public SparvoShopView::IBackButtonDelegate,
      public SparvoShopView::ISparvoShopViewEvents,
      public HowToPlayView::IHowToPlayViewEvents,
      public Components::ClosableAdBannerBackgroundView::IClosableAdBannerBackgroundViewEvents,
      public SparvoBackgroundView::ISparvoBackgroundViewEvents,
      public TimerBooster::ITimerBoosterViewEvents {
 public:
  using GameManager = Gameplay::Sparvo::GameManager;
  using BackgroundType = SparvoBackgroundView::BackgroundType;
  enum class SlotVisibility { Visible = 0, Transitioning = 1, Hidden = 2 };

  static constexpr const char* HANDLERS = "sparvo-controller";
  static constexpr const char* kViewportCameraTag = "ViewportCamera";
  static constexpr const char* kColorThemeTransitionId = "ColorThemeTransition";
  static constexpr const char* kParamsName = GameViewControllerParams::kName;
  // The unscaled height of each band (palette above, banner below) the board leaves free.
  static constexpr float kBandHeight = 170.5f;
  static constexpr float kDrawingScaleFactor = 0.9f;

  // Set by the gem card's "play with this gem"; never cleared during the run.
  static inline std::string PrioritizedGemIDToUnlock;
  // Read by the number-colouring mode; nothing changes them.
  static inline bool CloseShop = false;
  static inline bool FillZoneOnTap = false;
  static inline bool AutoZoomOnPaint = false;
  static inline std::pair<float, float> EmbosseAlpha{1, 1};

  GameViewController(const std::string& paramControllerName, std::shared_ptr<Creation> creation, GameMode gameMode,
                     GameViewControllerQuitCallback leaveAction);
  ~GameViewController() override;

  static std::string CustomizeIdFallback() { return "GameViewController"; }
  std::string DrawingId() const;
  GameMode StartGameMode() const { return startGameMode; }
  const std::shared_ptr<Creation>& GetCreation() const { return creation; }
  GameManager* Game() const { return gameManager.get(); }
  Engine::Camera* ViewportCamera() const { return viewportCamera.Get(); }
  bool Initialized() const { return initialized; }
  int Complexity() const { return complexity; }
  SlotVisibility CurrentSlotVisibility() const { return currentSlotVisibility; }
  Engine::Color CurrentColor() const { return currentColor; }
  bool IsShowingAdBannerBackground() const { return isShowingAdBannerBackground; }
  SparvoShopView* ShopWrapper() const { return _shopView.Get(); }
  GameCompleteView* CompleteView() const { return _completeView.Get(); }
  HowToPlayView* HowToPlay() const { return _howToPlayView.Get(); }
  InfoMessage* Message() const { return _infoMessage.Get(); }
  SparvoBackgroundView* BackgroundView() const { return _backgroundView.Get(); }
  Components::ClosableAdBannerBackgroundView* BannerStrip() const { return _closableAdBannerBackgroundView.Get(); }
  GamePauseWatcher* PauseWatcher() const { return pauseWatcher_.Get(); }

  // ---- Show and hide.
  float ShowAnimationDuration() override { return OnboardingTransitionAnimationsEnabled ? 0.6f : 0.4f; }
  float HideAnimationDuration() override { return OnboardingTransitionAnimationsEnabled ? 0.6f : 0.3f; }
  void ViewDidLoad() override;
  void ViewDidAppear() override;
  void ViewWillUnload() override;
  void UIViewController_OnOrientationWillChange() override {}

  // The artwork's share of the main view: 90 % of the smaller of its short side and the height
  // left between the two bands, against the short side.
  static float ComputeDrawingScale(float width, float height, float topInset);
  float ComputeDrawingScale();
  // The viewport camera over the whole artwork, whatever the player's zoom.
  void UpdateViewportCamera();

  // ---- Services of the modes.
  void ToggleHowToPlay(bool show);
  void SetUserInteractionsCatch(bool enable, std::function<void()> globalCatchAction);
  // The completion view's own show, hide or toggle, animated; nothing (and no callback)
  // without the view.
  void ShowCompleteView(std::function<void()> callback) override;
  void HideCompleteView(std::function<void()> callback) override;
  void ToggleCompleteView(std::function<void()> callback) override;
  void TryShowBanner(bool withAnimation);
  void TryHideBanner(bool withAnimation);
  float GetAdBannerHeight() override;
  float GetBannerHeight() override;
  void OnAdBannerCloseButtonClick() override {}
  void TipsButtonPressed() override;

  // ---- Saving.
  // Asks for a save at the end of this frame (several asks in a frame give one save).
  void Save();
  // Saves at once (and drops a save asked for this frame).
  void SaveNow();
  bool SavePending() const { return savePending_; }
  // The viewport camera's centred square, as a JPEG of quality 75.
  std::vector<uint8_t> GenerateJPEG();
  // Its pixels, before the encoding (the save encodes them off the frame).
  Engine::Render::DecodedImage CapturePreview();
  // The centred square of a camera's pixels.
  static Engine::Rect CaptureRect(int pixelWidth, int pixelHeight);

  // ---- Finishing.
  std::vector<std::string> ComputeGemsToUnlock(const Gameplay::Sparvo::ByNumbersSteps& steps);
  void UnlockGems(const Gameplay::Sparvo::ByNumbersSteps& steps);
  // The colour of the board and the completion view and the background layers, over the
  // main configuration's fade duration; the callback runs at the end.
  void FadeTo(BackgroundType backgroundType, bool showShadows, bool showEmbosses, std::function<void()> callback);

  // Messages: touches are caught (each one speeds the message up) until it has gone. Always true.
  bool ShowMessage(const InfoMessageData& data, std::function<void()> callback) override;
  // The board's most used gem's symbolism; the callback at once when the board holds no gem.
  void ShowSymbolismMessage(std::function<void()> completeCallback);

  // Shares the artwork as the viewport camera frames it on the last fade's colour, numbers off.
  void ShareScreenshot(const std::vector<OverlaysData>& overlaysData);
  // Whether the last fade to black or default went to default (or there was none).
  bool IsLightBackground() const;

  // To the finished-artwork view over the game: a replay first, with an interstitial after it
  // when asked; a free game keeps its way back.
  void SwitchToVisualizeMode(bool showAdAfterRecap);
  // Back from the finished-artwork view to the mode under it: the completion view hides, the
  // theme comes back with shadows and embosses, the previous mode and gestures are restored.
  void ResetVisualizeMode();

  // ---- Leaving.
  void BackButtonPressed() override;
  void Leave();
  bool CanShowInterstitial() const;

  // ---- Analytics helpers.
  void LogTutorialStep(int itemIndex, int stepIndex, int complexity);
  // "Portrait" or "Landscape" of the device's orientation.
  static bool IsPortrait();

  // Selects the onboarding forms of the show and hide animations; set by nothing.
  bool OnboardingTransitionAnimationsEnabled = false;

 private:
  void RegisterListeners();
  void CreateViews();
  void Start();
  void StartMode();
  void ShowAnimation(Callback completion);
  void HideAnimation(Callback completion);
  void WriteSave();
  void DestroyElements();

  void OnGameStart(const Gameplay::Sparvo::GameStartEvent& e);
  void OnGameLeave(const Gameplay::Sparvo::GameLeaveEvent& e);
  void OnGameFinish(const Gameplay::Sparvo::GameFinishEvent& e);
  void OnByNumbersNextStep();
  void OnShopItemLongPress(const Gameplay::Sparvo::InteractAtShopItemEvent& e);
  // The gem card of a tray item, over the game (the game's gestures off until it goes).
  void ShowGemInfo(const Gameplay::Sparvo::IShopItem& shopItem);
  void LogStartEvent();
  void LogEndEvent();

  std::string ThemedString(std::string_view propertyId, std::string defaultValue) const;
  Engine::Color ThemedColor(std::string_view propertyId, Engine::Color defaultValue) const;
  std::string ModeString(std::string_view modeId, std::string_view propertyId, std::string defaultValue) const;
  Engine::Color ModeColor(std::string_view modeId, std::string_view propertyId, Engine::Color defaultValue) const;
  Gameplay::Sparvo::ShopItemConfig ThemedShopItemConfig(std::string_view modeId,
                                                        const Gameplay::Sparvo::ShopItemConfig& defaults) const;

  Engine::Ref<Engine::Camera> mainCamera;
  Engine::Ref<Engine::Camera> viewportCamera;
  std::unique_ptr<GameManager> gameManager;
  GameMode startGameMode;
  std::shared_ptr<Creation> creation;
  bool initialized = false;
  int complexity = 0;
  GameViewControllerQuitCallback leaveAction;
  bool userIsPaintingItsFirstSparvo = false;
  bool isShowingAdBannerBackground = false;
  SlotVisibility currentSlotVisibility = SlotVisibility::Visible;
  Engine::Color currentColor;
  Engine::Ref<SparvoShopView> _shopView;
  Engine::Ref<GameCompleteView> _completeView;
  Engine::Ref<SparvoBackgroundView> _backgroundView;
  Engine::Ref<HowToPlayView> _howToPlayView;
  Engine::Ref<Components::ClosableAdBannerBackgroundView> _closableAdBannerBackgroundView;
  Engine::Ref<InfoMessage> _infoMessage;
  Engine::Ref<GamePauseWatcher> pauseWatcher_;
  bool savePending_ = false;
  bool left_ = false;
};

}  // namespace Velmo::Sparvo
