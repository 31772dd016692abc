/*
 * Takes the --open and --mode options out of the arguments and, after the start-up, opens the
 * named artwork on the game screen. StartOpeningArtwork queues an action that creates an
 * ArtworkOpener, whose routine looks the drawing up, loads its model, chooses a creation with its
 * mode and presents the screen from the library. A failed lookup or load ends the routine with a
 * logged hook failure.
 */
#include "app/open_artwork.h"

#include <memory>
#include <stdexcept>

#include "app/after_startup.h"
#include "browsing/launcher/sparvo_launcher_utils.h"
#include "browsing/launcher/sparvo_model_loading.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "foundation/config/layout_facade.h"
#include "game_screen/controller/game_view_controller.h"
#include "ui/controllers/ui_view_controller.h"
#include "browsing/library/new_library_view_controller.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

namespace Velmo::Sparvo {

namespace {

struct ModeName {
  const char* name;
  GameMode mode;
};
// Read in both directions: ParseOpenMode goes from text to mode, NameOf from mode to text. A mode
// without a row cannot be asked for and is announced as "?".
constexpr ModeName kModes[] = {{"by-numbers", GameMode::ByNumbers},
                               {"number-coloring", GameMode::NumberColoring},
                               {"free", GameMode::Free},
                               {"visualize", GameMode::Visualize},
                               {"tutorial", GameMode::Tutorial}};

const char* NameOf(GameMode mode) {
  for (const ModeName& m : kModes)
    if (m.mode == mode) return m.name;
  return "?";
}

// Opens the artwork from the library once the start-up has run; keeps the screen it made.
class ArtworkOpener final : public Engine::Component {
 public:
  OpenArtworkRequest request;

  // StartOpeningArtwork assigns the request after AddComponent has returned, so the routine that
  // reads it is started here and not at construction.
  void Start() override { StartRoutine(Run()); }

 private:
  Engine::Routine Run();
  Engine::Routine LoadModel(std::shared_ptr<Drawing> drawing);
  std::shared_ptr<Creation> ResumedCreation(const std::shared_ptr<Drawing>& drawing, GameMode& mode);
  static void Fail(const std::string& what) { FailHook("OpenArtwork", what); }

  std::shared_ptr<GameViewController> game_;
  // modelLoaded_ is the result that Run checks; modelDone_ only ends the wait for the server, so
  // the cache path never sets it.
  bool modelLoaded_ = false;
  bool modelDone_ = false;
};

// The drawing is taken by value so that the coroutine's frame holds its own share of it across the
// wait.
Engine::Routine ArtworkOpener::LoadModel(std::shared_ptr<Drawing> drawing) {
  if (SparvoModelLoading::LoadModelsFromCache(drawing)) {
    modelLoaded_ = true;
    co_return;
  }
  // The result is stored before modelDone_ is raised. Should the callback run before
  // LoadFromServer returns, the wait below finds the flag already set.
  SparvoModelLoading::LoadFromServer(drawing, [this](std::optional<ResultMessage> failure) {
    modelLoaded_ = !failure.has_value();
    modelDone_ = true;
  });
  co_await Engine::WaitUntil([this] { return modelDone_; });
}

// Returns the creation to play and writes the mode to play it in on every path. An artwork with no
// by-numbers level is opened in Free whatever was asked, so "--mode visualize" on one ends in
// Free.
std::shared_ptr<Creation> ArtworkOpener::ResumedCreation(const std::shared_ptr<Drawing>& drawing, GameMode& mode) {
  if (request.mode == GameMode::Free) {
    auto stored = SparvoDB::GetDrawingFreeCreation(drawing->id);
    mode = GameMode::Free;
    return stored ? stored : Creation::Create(std::nullopt, drawing);
  }
  auto level = drawing->GetFirstByNumbers();
  if (!level) {
    mode = GameMode::Free;
    return Creation::Create(std::nullopt, drawing);
  }
  auto creation = Creation::Create(level);
  creation->SetDrawing(drawing);
  // An explicit --mode wins; otherwise the mode follows from the creation and from whether this is
  // the configured tutorial drawing.
  mode = request.mode ? *request.mode
                      : SparvoLauncherUtils::GetImplicitGameMode(*creation, drawing->id == Facade::mainConfig().TutoDrawingID);
  return creation;
}

Engine::Routine ArtworkOpener::Run() {
  auto drawing = SparvoDB::GetDrawing(request.artworkId);
  if (!drawing) co_return Fail("no artwork " + request.artworkId + " in the catalogue");
  co_await LoadModel(drawing);
  if (!modelLoaded_) co_return Fail("the model of " + request.artworkId + " could not be loaded");
  // Only a starting value: ResumedCreation overwrites it.
  GameMode mode = GameMode::ByNumbers;
  auto creation = ResumedCreation(drawing, mode);
  // The creation and the mode are captured by value because the library may come to the front only
  // after this routine has ended.
  WithTheLibraryInFront("OpenArtwork", [this, creation, mode](SparvoTabBarViewController&, NewLibraryViewController& library) {
    // The screen's callback holds the library weakly, so it does not keep it alive and does
    // nothing once it is gone.
    std::weak_ptr<UI::UIViewController> presenter = library.shared_from_this();
    game_ = std::make_shared<GameViewController>(GameViewController::kParamsName, creation, mode,
                                                 [presenter](GameViewController&, const std::shared_ptr<Creation>&) {
                                                   if (auto library = presenter.lock()) library->Dismiss(true);
                                                 });
    library.Present(game_, true);
    AnnounceHook("sparvo: opened " + request.artworkId + " in " + NameOf(mode));
  });
}

}  // namespace

std::optional<GameMode> ParseOpenMode(const std::string& name) {
  for (const ModeName& m : kModes)
    if (name == m.name) return m.mode;
  return std::nullopt;
}

std::optional<OpenArtworkRequest> TakeOpenArtworkOptions(std::vector<std::string>& args) {
  std::optional<std::string> id, modeName;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--open" && arg != "--mode") {
      rest.push_back(arg);
      continue;
    }
    // A following option counts as a missing value: "--open --mode free" throws for --open instead
    // of taking "--mode" as the id.
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) throw std::invalid_argument(arg + " needs a value");
    (arg == "--open" ? id : modeName) = args[++i];
  }
  // Only what this hook does not know stays: "--open 12 --clock T" leaves "--clock T". An
  // exception inside the loop leaves the caller's list untouched.
  args = std::move(rest);
  if (!id) {
    if (modeName) throw std::invalid_argument("--mode needs --open");
    return std::nullopt;
  }
  OpenArtworkRequest request{*id, std::nullopt};
  if (modeName) {
    request.mode = ParseOpenMode(*modeName);
    if (!request.mode)
      throw std::invalid_argument("--mode must be by-numbers, number-coloring, free, visualize or tutorial, got '" +
                                  *modeName + "'");
  }
  return request;
}

void StartOpeningArtwork(const OpenArtworkRequest& request) {
  RunAfterStartup("OpenArtwork", [request] {
    Engine::GameObject::Create("OpenArtwork").AddComponent<ArtworkOpener>().request = request;
  });
}

}  // namespace Velmo::Sparvo
