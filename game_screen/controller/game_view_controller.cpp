// Construction, loading, the start of play, the show and hide animations, the viewport camera
// and the banner.
#include "game_screen/controller/game_view_controller.h"

#include <algorithm>
#include <array>

#include "browsing/launcher/game_pause_watcher.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/application.h"
#include "engine/core/color_utility.h"
#include "engine/core/routine.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/render/sprite_mask.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/config/color_theme.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/modes/custom_free_mode.h"
#include "game_screen/modes/game_gestures.h"
#include "game_screen/modes/number_coloring_mode.h"
#include "game_screen/modes/visualize_mode.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/events/interaction_events.h"
#include "gameplay/gestures/default_game_gestures.h"
#include "game_screen/modes/custom_by_numbers_mode.h"
#include "game_screen/modes/tutorial_mode.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "gameplay/modes/free_mode.h"
#include "gameplay/shop/shop.h"
#include "gameplay/session/i_game_gesture_delegate.h"
#include "services/ads/ad_controller.h"
#include "shell/popups/tips_popup_view_controller.h"
#include "shell/startup/main.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/theming/customize_id.h"

namespace Velmo::Sparvo {

namespace GS = Gameplay::Sparvo;
using Utility::DeviceUtility;
using Utility::Events::EventsManager;

// Compares the whole tag with regard to case, so "ShopGem" gives ShopGem and "shop" gives no
// value. A new touchable type needs an entry here and a larger array size.
std::optional<TouchableType> TouchableTypeExtensions::ToTouchableType(std::string_view tag) {
  static constexpr std::array<std::pair<TouchableType, std::string_view>, 2> kNames{
      {{TouchableType::Shop, "Shop"}, {TouchableType::ShopGem, "ShopGem"}}};
  for (const auto& [type, name] : kNames)
    if (name == tag) return type;
  return std::nullopt;
}

namespace {

// The camera under the object tagged for it (inactive objects searched too); made when the
// scene has none, so that previews always have a camera framing the artwork.
Engine::Camera& FindOrMakeViewportCamera() {
  auto& scene = Engine::Application::Current().GetScene();
  // The first tagged object with a camera at or below it wins; tagged objects without one are
  // passed over.
  for (Engine::GameObject* object : scene.FindGameObjectsWithTag(GameViewController::kViewportCameraTag, true))
    if (auto* camera = object->GetComponentInChildren<Engine::Camera>(true)) return *camera;
  auto& object = Engine::GameObject::Create("ViewportCamera");
  object.SetTag(GameViewController::kViewportCameraTag);
  // UpdateViewportCamera later changes only x and y, so this depth stays in front of the artwork.
  object.GetTransform().SetPosition({0, 0, -10});
  auto& camera = object.AddComponent<Engine::Camera>();
  camera.SetBackgroundColor(ColorTheme::light());
  camera.SetEnabled(false);  // rendered on demand only
  return camera;
}

}  // namespace

// The creation must not be null: its drawing and progress are read here to make the game manager.
// The board is not available yet; it comes with Boot in ViewDidLoad.
GameViewController::GameViewController(const std::string& paramControllerName, std::shared_ptr<Creation> creation_,
                                       GameMode gameMode, GameViewControllerQuitCallback leaveAction_)
    : ControllerT(paramControllerName),
      startGameMode(gameMode),
      creation(std::move(creation_)),
      leaveAction(std::move(leaveAction_)),
      currentColor(ColorTheme::light()) {
  mainCamera = Engine::Camera::Main();
  if (DeviceUtility::IsTablet()) Main::AllowRotationIf(false, false);
  // Both animations call back into this controller, so they must not be run once it is gone.
  showAnimation = [this](Callback completion) { ShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { HideAnimation(std::move(completion)); };
  SetSortingLayerName("UI");
  viewportCamera = &FindOrMakeViewportCamera();
  auto model = creation->Drawing()->ExpectModel();
  gameManager = std::make_unique<GameManager>(model, creation->GetDrawingProgress());
  // The number of slots in the drawing, handed to the tutorial mode when it starts.
  complexity = static_cast<int>(model->slots.size());
  userIsPaintingItsFirstSparvo = PlayerProps::UserIsPaintingItsFirstSparvo();
  // Comes last, so that an event finds the game manager and the other members ready.
  RegisterListeners();
}

GameViewController::~GameViewController() {
  // The handlers capture this controller, so they have to be removed before it goes.
  if (gameManager) EventsManager::UnregisterEvents(HANDLERS);
}

std::string GameViewController::DrawingId() const { return creation->sparvo; }

// Every handler is registered under HANDLERS, which lets the destructor remove them with one call.
// A new listener must use the same key.
void GameViewController::RegisterListeners() {
  EventsManager::RegisterEvent<GS::GameStartEvent>(
      HANDLERS, [this](const void*, const GS::GameStartEvent& e) { OnGameStart(e); });
  EventsManager::RegisterEvent<GS::GameLeaveEvent>(
      HANDLERS, [this](const void*, const GS::GameLeaveEvent& e) { OnGameLeave(e); });
  EventsManager::RegisterEvent<GS::GameFinishEvent>(
      HANDLERS, [this](const void*, const GS::GameFinishEvent& e) { OnGameFinish(e); });
  EventsManager::RegisterEvent<GS::InteractAtShopItemEvent>(
      HANDLERS, [this](const void*, const GS::InteractAtShopItemEvent& e) { OnShopItemLongPress(e); });
  EventsManager::RegisterEvent<GS::ByNumbersModeEvents::NextStepEvent>(HANDLERS,
                                                  [this](const void*, const GS::ByNumbersModeEvents::NextStepEvent&) { OnByNumbersNextStep(); });
}

// ---- Theming.

std::string GameViewController::ThemedString(std::string_view propertyId, std::string defaultValue) const {
  // Looks the property up under the screen's own id, with a fallback id and the caller's default
  // passed along.
  return UI::CustomizeId::GetString(nullptr, Params()->CustomizeId, CustomizeIdFallback(), std::move(defaultValue),
                                    propertyId);
}

Engine::Color GameViewController::ThemedColor(std::string_view propertyId, Engine::Color defaultValue) const {
  return UI::CustomizeId::GetColor(nullptr, Params()->CustomizeId, CustomizeIdFallback(), defaultValue, propertyId);
}

// The variant for one mode: the id is the mode's, such as "GameMode_Free", and the shared fallback
// id is "GameMode".
std::string GameViewController::ModeString(std::string_view modeId, std::string_view propertyId,
                                           std::string defaultValue) const {
  return UI::CustomizeId::GetString(nullptr, modeId, "GameMode", std::move(defaultValue), propertyId);
}

Engine::Color GameViewController::ModeColor(std::string_view modeId, std::string_view propertyId,
                                            Engine::Color defaultValue) const {
  return UI::CustomizeId::GetColor(nullptr, modeId, "GameMode", defaultValue, propertyId);
}

// Builds a fresh configuration from three themed fields. Other fields of the defaults are not
// carried over, so a caller that needs them sets them on the result, as the free mode does.
GS::ShopItemConfig GameViewController::ThemedShopItemConfig(std::string_view modeId,
                                                            const GS::ShopItemConfig& defaults) const {
  GS::ShopItemConfig c;
  c.IndicatorFontStyle = ModeString(modeId, "shopItem_indicators_fontStyle", defaults.IndicatorFontStyle);
  c.IndicatorsColor = ModeColor(modeId, "shopItem_indicators", defaults.IndicatorsColor);
  // Switches travel through the themes as text. Exactly "True" turns one on, and other text turns
  // it off.
  c.EnableGemShadow =
      ModeString(modeId, "shopItem_enableGemShadow", defaults.EnableGemShadow ? "True" : "False") == "True";
  return c;
}

// ---- Loading.

float GameViewController::ComputeDrawingScale(float width, float height, float topInset) {
  // Inset and band are taken off at both ends of the height, and what is left is compared with the
  // short side. If 300 remains for a short side of 400, the result is 0.75 times
  // kDrawingScaleFactor; if 600 remains, the ratio is capped at 1. The lower bound of 1 keeps the
  // scale positive on a very low screen.
  const float shortSide = std::min(width, height);
  const float free = std::max(height - 2 * (topInset + kBandHeight), 1.0f);
  return std::min(free / shortSide, 1.0f) * kDrawingScaleFactor;
}

// Reads the main view's current size, so the view must have its layout by now.
float GameViewController::ComputeDrawingScale() {
  const Engine::Vector2 size = MainView().RectFrame().Size();
  return ComputeDrawingScale(size.x, size.y, DeviceUtility::SafeAreaInset().top);
}

// The order matters: Boot makes the board, then comes the default tray, and CreateViews connects
// views to both.
void GameViewController::ViewDidLoad() {
  UI::UIBackgroundView& view = MainView();
  view.SetBackgroundActive(false);
  // Clips the interface elements below the main view to its rectangle.
  view.GetGameObject().AddComponent<Engine::UI::RectMask2D>();

  const GameViewControllerParams& p = *Params();
  GS::BoardView::Config config;
  config.BoardSlotConfig.FontStyle = ThemedString("boardSlot_fontStyle", p.BoardViewConfig.BoardSlotConfig.FontStyle);
  config.BoardSlotConfig.SelectedFontStyle =
      ThemedString("boardSlot_selectedFontStyle", p.BoardViewConfig.BoardSlotConfig.SelectedFontStyle);
  config.BoardSlotConfig.SelectionOverlayColor =
      ThemedColor("boardSlot_selectionOverlay", p.BoardViewConfig.BoardSlotConfig.SelectionOverlayColor);
  config.EmbossVariant = ThemedString("boardView_embossVariant", p.BoardViewConfig.EmbossVariant);
  config.EnableGemShadow =
      ThemedString("boardView_enableGemShadow", p.BoardViewConfig.EnableGemShadow ? "True" : "False") == "True";

  gameManager->Boot(view, config, ComputeDrawingScale(), creation->SlotCollisionScaleFactor(), "",
                    startGameMode == GameMode::NumberColoring);
  gameManager->CreateDefaultShop();
  CreateViews();
}

// The banner strip, the palette, the background and the tips button exist only when the parameters
// provide them, so their references may be null and are checked at each use. The completion view,
// the pause watcher and the info message are made in any case.
void GameViewController::CreateViews() {
  const GameViewControllerParams& p = *Params();
  if (p.ParamViewClosableAdBannerBackground) {
    auto params = p.ParamViewClosableAdBannerBackground;
    auto& strip = Components::ClosableAdBannerBackgroundView::CreateInstance<Components::ClosableAdBannerBackgroundView>(
        p.ClosableAdBannerBackgroundTemplate, params,
        static_cast<Components::ClosableAdBannerBackgroundView::IClosableAdBannerBackgroundViewEvents*>(this),
        [&](UI::UIView& v) {
          auto& closable = static_cast<Components::ClosableAdBannerBackgroundView&>(v);
          if (auto* button = closable.CloseButton()) {
            Components::IconButton::SetupSubInstance(*button, params->ParamViewIconButton, nullptr, &closable);
            button->GetGameObject().SetActive(false);
          }
        });
    _closableAdBannerBackgroundView = &strip;
    AddSubView(strip);
    // Stays inactive until TryShowBanner slides it in.
    strip.GetGameObject().SetActive(false);
  }
  if (p.SparvoShopViewParam) {
    auto params = p.SparvoShopViewParam;
    auto& palette = SparvoShopView::CreateInstance<SparvoShopView>(
        p.SparvoShopViewTemplate, params, static_cast<SparvoShopView::ISparvoShopViewEvents*>(this),
        [&](UI::UIView& v) {
          SparvoShopView::SetupSubInstances(static_cast<SparvoShopView&>(v), *params,
                                            static_cast<TimerBooster::ITimerBoosterViewEvents*>(this));
        });
    // The palette is attached only if the manager's shop element really is a Shop; otherwise it is
    // shown without a tray.
    if (auto* tray = dynamic_cast<GS::Shop*>(gameManager->GetElement<GS::ShopRef>().Get())) palette.Attach(*tray);
    _shopView = &palette;
    AddSubView(palette);
  }
  auto& complete = UI::UIFactory::Create<GameCompleteView>(nullptr);
  complete.Hide(true, nullptr);
  _completeView = &complete;
  AddSubView(complete);
  if (p.SparvoBackgroundViewParam) {
    auto& background = SparvoBackgroundView::CreateInstance<SparvoBackgroundView>(
        p.SparvoBackgroundViewTemplate, p.SparvoBackgroundViewParam,
        static_cast<SparvoBackgroundView::ISparvoBackgroundViewEvents*>(this), [&](UI::UIView& v) {
          // The background view gets the board's transform, which exists because Boot has run
          // before.
          static_cast<SparvoBackgroundView&>(v).TargetTransform = &gameManager->Board()->GetTransform();
        });
    _backgroundView = &background;
    AddSubView(background);
  }
  if (p.HowToPlayViewParam) {
    auto& howToPlay = HowToPlayView::CreateInstance<HowToPlayView>(
        p.HowToPlayViewTemplate, p.HowToPlayViewParam, static_cast<HowToPlayView::IHowToPlayViewEvents*>(this));
    _howToPlayView = &howToPlay;
    AddSubView(howToPlay);
  }
  auto& watcher = MainView().GetGameObject().AddComponent<GamePauseWatcher>();
  watcher.OnPause.Subscribe([this] { SaveNow(); });
  // A quit that follows a pause does not save again, since the pause has already saved.
  watcher.OnQuit.Subscribe([this](bool isPaused) {
    if (!isPaused) SaveNow();
  });
  pauseWatcher_ = &watcher;
  auto& message = UI::UIFactory::Create<InfoMessage>(nullptr);
  _infoMessage = &message;
  AddSubView(message);

  if (auto* palette = _shopView.Get()) palette->SetBackButtonDelegate(this);
  // Starts hidden; ToggleHowToPlay brings it up later.
  if (auto* howToPlay = _howToPlayView.Get()) howToPlay->Hide();
}

// ---- Appearing and the start of play.

void GameViewController::ViewDidAppear() {
  // The view appears again, for example, when the tips popup closes. The game must not start a
  // second time, so only the gestures that TipsButtonPressed switched off are turned back on.
  if (initialized) {
    gameManager->gestureManager.Enable();
    return;
  }
  Start();
}

// The flag is set last, after the mode has started and the camera frames the board.
void GameViewController::Start() {
  StartMode();
  UpdateViewportCamera();
  initialized = true;
}

// Themes the configuration of the chosen mode and starts the manager with it and a matching
// gesture delegate. Cases that break go on to show the tray at the end, while those that return
// skip that step.
void GameViewController::StartMode() {
  const GameViewControllerParams& p = *Params();
  // Makes only the part shared by the by-numbers and tutorial modes; their own extra fields are
  // kept by the callers.
  auto byNumbersConfig = [&](std::string_view modeId, const GS::ByNumbersMode::Config& defaults) {
    GS::ByNumbersMode::Config c;
    c.EmbossNumberColor = ModeColor(modeId, "boardSlot_embossNumber", defaults.EmbossNumberColor);
    c.ShopItemConfig = ThemedShopItemConfig(modeId, defaults.ShopItemConfig);
    return c;
  };
  // A creation without a level, or a level without steps, gives an empty list, so the tutorial
  // mode gets a value in any case.
  auto steps = [&] {
    auto level = creation->ExpectByNumbers();
    auto s = level ? level->ExpectSteps() : nullptr;
    return s ? *s : GS::ByNumbersSteps();
  };
  // Each mode takes its configuration from the asset, themed by its "GameMode_<name>" ids. The
  // number-colouring, free and visualize modes show the palette's tray themselves.
  switch (startGameMode) {
    case GameMode::ByNumbers: {
      CustomByNumbersModeConfig c = p.ByNumbersModeConfig;
      // The cast limits the assignment to the base part. The fields that CustomByNumbersModeConfig
      // adds keep the values copied from the asset one line above.
      static_cast<GS::ByNumbersMode::Config&>(c) = byNumbersConfig("GameMode_ByNumbers", p.ByNumbersModeConfig);
      gameManager->Start(std::make_shared<CustomByNumbersMode>(*this, creation->ExpectByNumbers(), c),
                         std::make_shared<GS::DefaultGameGestures>());
      break;
    }
    case GameMode::NumberColoring: {
      NumberColoringModeConfig c;
      c.ShopItemConfig = ThemedShopItemConfig("GameMode_NumberColoring", p.NumberColoringModeConfig.ShopItemConfig);
      c.EmbossNumberColor = ModeColor("GameMode_NumberColoring", "boardSlot_embossNumber", p.NumberColoringModeConfig.EmbossNumberColor);
      auto level = creation->ExpectByNumbers();
      // This mode takes the level by value, so a missing one is replaced by an empty level; the
      // by-numbers mode is handed the pointer itself.
      gameManager->Start(std::make_shared<NumberColoringMode>(*this, level ? *level : ByNumbers(), c),
                         std::make_shared<GameGestures>(*this));
      return;
    }
    case GameMode::Free: {
      CustomFreeModeConfig c = p.CustomFreeModeConfig;
      c.ShopItemConfig = ThemedShopItemConfig("GameMode_Free", p.CustomFreeModeConfig.ShopItemConfig);
      // Must come after the themed configuration has been assigned, because that assignment
      // replaces the whole item configuration.
      c.ShopItemConfig.UseDots = true;
      // Uses the same property and default as the board, so tray and board show the same emboss.
      c.ShopItemConfig.EmbossVariant = ThemedString("boardView_embossVariant", p.BoardViewConfig.EmbossVariant);
      gameManager->Start(std::make_shared<CustomFreeMode>(*this, c), std::make_shared<GameGestures>(*this));
      return;
    }
    case GameMode::Tutorial: {
      TutorialModeConfig c = p.TutorialModeConfig;
      static_cast<GS::ByNumbersMode::Config&>(c) = byNumbersConfig("GameMode_Tutorial", p.TutorialModeConfig);
      gameManager->Start(std::make_shared<TutorialMode>(*this, steps(), complexity, c),
                         std::make_shared<GS::DefaultStaticGameGestures>());
      break;
    }
    case GameMode::Visualize:
      gameManager->Start(std::make_shared<VisualizeMode>(*this, VisualizeMode::SpecificButton::Replay, false, false),
                         std::make_shared<GS::DefaultGameGestures>());
      return;
    default:
      return;
  }
  // The by-numbers and tutorial modes start with the tray band shown.
  if (SparvoShopView* palette = _shopView.Get()) palette->ToggleShop(true, false);
}

// Moves from play to the finished artwork within the running game. Only a game started in the free
// mode offers the way back to painting; the others offer the replay.
void GameViewController::SwitchToVisualizeMode(bool showAdAfterRecap) {
  const auto preset = startGameMode == GameMode::Free ? VisualizeMode::SpecificButton::BackToGame : VisualizeMode::SpecificButton::Replay;
  // The gestures are exchanged first, so the new mode starts with the plain delegate rather than
  // the one of the mode before.
  gameManager->SetGestureDelegate(std::make_shared<GS::DefaultGameGestures>());
  gameManager->SetGameMode(std::make_shared<VisualizeMode>(*this, preset, true, showAdAfterRecap));
}

// Centres the camera on the board and turns it along, so the artwork stays upright in the picture.
// Does nothing without a camera or a board.
void GameViewController::UpdateViewportCamera() {
  Engine::Camera* camera = viewportCamera.Get();
  GS::BoardView* board = gameManager ? gameManager->Board() : nullptr;
  if (!camera || !board) return;
  Engine::Transform& t = camera->GetTransform();
  const Engine::Vector3 at = board->GetTransform().Position();
  // Keeps the camera's own depth; the board's z would put it into the artwork.
  t.SetPosition({at.x, at.y, t.Position().z});
  t.SetRotation(board->GetTransform().Rotation());
  // The orthographic size is half the visible height. For a drawing of 10 it is 5, which is enough
  // when the picture is at least as wide as high. At an aspect of 0.5 it is raised to 10: the
  // camera then sees 20 in height and the full 10 in width.
  float size = board->DrawingSize() / 2;
  const float aspect = camera->Aspect();
  if (aspect < 1) size /= aspect;
  camera->SetOrthographicSize(size);
}

// ---- Show and hide.

namespace {

// Takes six digits, or eight when the last two give the alpha, as in the hide animation's
// transparent start.
Engine::Color Paper(const char* html) {
  Engine::Color colour;
  Engine::ColorUtility::TryParseHtmlString(html, colour);
  return colour;
}

// The action is taken by value, so the coroutine holds its own copy while it waits for the end of
// the frame.
Engine::Routine AfterTheFrameIsDrawn(std::function<void()> action) {
  co_await Engine::EndOfFrame();
  if (action) action();
}

}  // namespace

// Fades the whole screen in and runs the completion last. The sprite mask is off during the fade
// and comes back when the fade has ended.
void GameViewController::ShowAnimation(Callback completion) {
  UI::UIBackgroundView& view = MainView();
  auto& group = view.CanvasGroup();
  if (Engine::SpriteMask* mask = gameManager->SpriteMask()) mask->SetEnabled(false);
  group.SetAlpha(0);
  // Looks the manager and the mask up again, because it runs later, when either may be gone.
  auto enableMask = [this] {
    if (gameManager)
      if (auto* m = gameManager->SpriteMask()) m->SetEnabled(true);
  };
  Engine::Sequence s = Engine::Tweening::NewSequence();
  s.SetLink(view.GetGameObject());  // a screen left while it opens never starts its game
  if (!OnboardingTransitionAnimationsEnabled) {
    s.Append(Engine::DOFade(group, 1, ShowAnimationDuration()));
    s.AppendCallback([enableMask, completion] {
      enableMask();
      if (completion) completion();
    });
    return;
  }
  // The onboarding form: the screen comes up on a paper colour that then gives way to it.
  GameCompleteView* complete = _completeView.Get();
  // Held back so that the buttons do not come up with the rest of the screen but fade in as the
  // paper goes.
  if (complete) complete->CanvasGroup().SetAlpha(0);
  view.SetBackgroundColor(Paper("#F0EBEB"));
  view.SetBackgroundActive(true);
  // The screen fades in from 0 to 0.6 s. The paper then fades out until 0.9 s, with the completion
  // buttons joined to that step, and the completion runs at the end.
  s.Append(Engine::DOFade(group, 1, 0.6f));
  s.AppendCallback(enableMask);
  s.Append(Engine::DOFade(view.Background(), 0, 0.3f));
  if (complete) s.Join(Engine::DOFade(complete->CanvasGroup(), 1, 0.3f));
  s.AppendCallback([this, completion] {
    MainView().SetBackgroundActive(false);
    if (completion) completion();
  });
}

// Takes the screen away in one of two forms and then runs the completion: a fade under the paper
// colour in 0.6 s, or a slide to the right in 0.3 s.
void GameViewController::HideAnimation(Callback completion) {
  UI::UIBackgroundView& view = MainView();
  GS::BoardView* board = gameManager->Board();
  Engine::Sequence s = Engine::Tweening::NewSequence();
  if (OnboardingTransitionAnimationsEnabled) {
    // The onboarding form: the paper colour covers the screen, which then fades away.
    view.SetBackgroundColor(Paper("#F0EBEB00"));
    // The paper starts with alpha 0, so switching the background on does not show before its fade
    // begins.
    view.SetBackgroundActive(true);
    s.SetLink(view.GetGameObject());
    s.Append(Engine::DOFade(view.Background(), 1, 0.3f));
    if (GameCompleteView* complete = _completeView.Get()) s.Join(Engine::DOFade(complete->CanvasGroup(), 0, 0.3f));
    // Runs when the paper is fully opaque, so the numbers, the mask and the palette go without a
    // visible jump.
    s.AppendCallback([this] {
      if (GS::BoardView* b = gameManager->Board()) b->SetNumbersAlpha(b->Slots(), 0);
      if (auto* m = gameManager->SpriteMask()) m->SetEnabled(false);
      if (auto* palette = _shopView.Get()) palette->GetGameObject().SetActive(false);
    });
    s.Append(Engine::DOFade(view.CanvasGroup(), 0, 0.3f));
    s.AppendCallback([completion] {
      if (completion) completion();
    });
    return;
  }
  // In the slide the numbers vanish at once, before the first step.
  if (board) board->SetNumbersAlpha(board->Slots(), 0);
  Engine::Transform& t = view.GetTransform();
  // Both ends are fixed before the slide starts, so the moving view does not shift its own target.
  const Engine::Vector3 from = t.Position();
  const Engine::Vector3 to = UI::UIAnimationExtension::GetWorldPositionFor(view.RectFrame(), UI::UIAnimationPosition::OffscreenRight);
  s.Append(Engine::Tweening::Float(0, 1, 0.3f, [from, to, this](float k) {
              UI::UIBackgroundView& v = MainView();
              v.GetTransform().SetPosition(Engine::Vector3::Lerp(from, to, k));
              // The gesture collider is given the view's position at each step, so that it travels
              // with the picture.
              if (auto* collider = gameManager->GameGestureCollider())
                collider->GetTransform().SetPosition(v.GetTransform().Position());
            }).SetEase(Engine::Ease::InSine));
  // The slide's last step is drawn before the next screen takes over: a popup that screen
  // presents at once blurs the screen as last drawn, which must not hold the game any more.
  s.AppendCallback([this, completion] { MainView().StartRoutine(AfterTheFrameIsDrawn(completion)); });
}

// ---- Services of the modes.

void GameViewController::ToggleHowToPlay(bool show) {
  // Without the tips button view the request is ignored.
  if (auto* howToPlay = _howToPlayView.Get()) show ? howToPlay->Show() : howToPlay->Hide();
}

// The three completion view services always animate. With no view they do nothing, and the
// callback is not run.
void GameViewController::ShowCompleteView(std::function<void()> callback) {
  if (auto* view = _completeView.Get()) view->Show(true, std::move(callback));
}

void GameViewController::HideCompleteView(std::function<void()> callback) {
  if (auto* view = _completeView.Get()) view->Hide(true, std::move(callback));
}

void GameViewController::ToggleCompleteView(std::function<void()> callback) {
  if (auto* view = _completeView.Get()) view->Toggle(true, std::move(callback));
}

// Calls belong in pairs: enabling stops the painting gestures and sends presses to the given
// action, and disabling removes the catch before the gestures return. An empty action still leaves
// the catch in place.
void GameViewController::SetUserInteractionsCatch(bool enable, std::function<void()> globalCatchAction) {
  if (enable) {
    gameManager->gestureManager.Disable();
    UIViewController::AddGlobalCatch([action = std::move(globalCatchAction)](Engine::UI::PointerEventData&) {
      if (action) action();
    });
  } else {
    UIViewController::CleanGlobalCatch();
    gameManager->gestureManager.Enable();
  }
}

// The first call slides the strip in and asks for the banner when the slide ends. Later calls
// leave the strip alone and only ask again if no banner is displayed.
void GameViewController::TryShowBanner(bool /*withAnimation*/) {
  auto* strip = _closableAdBannerBackgroundView.Get();
  auto& ads = AdController::Instance();
  if (!isShowingAdBannerBackground) {
    if (strip) {
      const GameViewControllerParams& p = *Params();
      strip->GetGameObject().SetActive(true);
      // Stops a slide out that is still running; its end would switch off the strip that is just
      // being shown.
      Engine::Tweening::KillTarget(strip->RectFrame());
      UI::UIAnimationExtension::AnimateAnchor(strip->RectFrame(), p.AdBannerHiddenPosition, p.AdBannerShowedPosition,
                                              p.AdBannerAppearDuration, p.AdBannerAppearEase, [] {
                                                AdController::Instance().ShowBanner();
                                              });
    } else {
      ads.ShowBanner();
    }
  } else if (!AdController::IsBannerDisplayed()) {
    ads.ShowBanner();
  }
  // Records that the banner is wanted, not that it is visible, so repeated calls do not restart
  // the slide.
  isShowingAdBannerBackground = true;
}

// The banner goes at once and the strip slides out after it. The strip is left alone if no show
// came before.
void GameViewController::TryHideBanner(bool /*withAnimation*/) {
  if (AdController::IsBannerDisplayed()) AdController::Instance().HideBanner();
  if (isShowingAdBannerBackground) {
    if (auto* strip = _closableAdBannerBackgroundView.Get()) {
      const GameViewControllerParams& p = *Params();
      // Stops a slide in that has not ended, whose last step would ask for the banner again.
      Engine::Tweening::KillTarget(strip->RectFrame());
      // The strip may be destroyed during the slide, so the callback checks this reference instead
      // of keeping a plain pointer.
      Engine::Ref<Components::ClosableAdBannerBackgroundView> ref = strip;
      UI::UIAnimationExtension::AnimateAnchorTo(strip->RectFrame(), p.AdBannerHiddenPosition, p.AdBannerDisappearDuration,
                                                p.AdBannerDisappearEase, [ref] {
                                                  if (auto* s = ref.Get()) s->GetGameObject().SetActive(false);
                                                });
    }
  }
  isShowingAdBannerBackground = false;
}

// The height reported by the ad service, which may differ from that of the strip behind the
// banner.
float GameViewController::GetAdBannerHeight() { return AdController::Instance().GetBannerHeight(); }

// The strip's own height, or 0 when the screen was built without one.
float GameViewController::GetBannerHeight() {
  auto* strip = _closableAdBannerBackgroundView.Get();
  return strip ? strip->RectFrame().GetRect().height : 0;
}

void GameViewController::TipsButtonPressed() {
  // The popup takes over the input; ViewDidAppear enables the gestures again when this screen
  // returns.
  gameManager->gestureManager.Disable();
  Present(std::make_shared<TipsPopupViewController>(true), true);
}

}  // namespace Velmo::Sparvo
