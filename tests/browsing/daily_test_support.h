#pragma once
// The daily screens' world: the launcher's (the build's content database with a daily artwork
// for every day, the save database, the local content server, a tab bar) on a 360 x 640 phone
// on Saturday 15 March 2025 at noon, with the progression records loaded and the models of the
// month's daily artworks served.
#include <memory>
#include <string>

#include "data/databases/sparvo_db.h"
#include "data/progression/daily_progress.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_local_progression.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "data/rows/messages.h"
#include "engine/core/system_clock.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"

namespace Testing::Daily {

// The middle of a rect on the screen.
inline Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class DailyTest : public Testing::Launcher::LauncherTest {
 protected:
  DailyTest() {
    Engine::Device::Current().SetResolution(720, 1280);
    Engine::Render::Renderer::Get().CreateHeadless(720, 1280);
    Frames(2);
    Velmo::UI::UIViewController::OrientationDidChange();
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 15, 12, 0, 0, Engine::DateTimeKind::Utc));
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    for (int day = 1; day <= 15; ++day) Serve("modelsV2/" + DrawingOf(day)->id + ".json");
  }

  static std::shared_ptr<Velmo::Sparvo::Drawing> DrawingOf(int marchDay, int month = 3, int year = 2025) {
    return Velmo::Sparvo::SparvoDB::GetDailySparvoDrawing(Engine::DateTime(year, month, marchDay));
  }
  // The day's artwork finished, as the game screen saves it, with its creation-changed message.
  static std::shared_ptr<Velmo::Sparvo::Creation> Complete(int day, int month = 3, int year = 2025) {
    auto creation = Velmo::Sparvo::Creation::Create(DrawingOf(day, month, year)->GetFirstByNumbers());
    creation->progress = "1";
    creation->type = Velmo::Sparvo::CreationStatus::COMPLETED;
    creation->Save();
    Velmo::Sparvo::CreationDidChangeMessage message({creation});
    Velmo::UI::MessageBus::Send(message);
    return creation;
  }
  static bool Recorded(int day, int month = 3, int year = 2025) {
    const auto* node = Velmo::Sparvo::UserLocalProgression::DailyProgression().GetDay(Engine::DateTime(year, month, day));
    return node && node->Progress && node->Progress->Completed;
  }
  bool TouchCatcherShown() {
    return !app.GetScene().FindGameObjectsWithTag(Velmo::UI::UIViewController::kGlobalCatchTag, false).empty();
  }
};

}  // namespace Testing::Daily
