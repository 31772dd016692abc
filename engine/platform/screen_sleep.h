#pragma once
// The screen's sleep timeout of the running application, as the game asks for it: never sleep
// (around full-screen ads) or the system's own setting. Every change is logged. Main thread.
namespace Engine {

class ScreenSleep {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  static int Timeout();
  static void SetTimeout(int timeout);
};

}  // namespace Engine
