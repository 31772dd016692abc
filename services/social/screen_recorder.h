#pragma once
// ScreenRecorder: the screen-recording facade. Nothing records the screen in this game: it is
// never recording, and Start and Stop do nothing.
namespace Velmo::Sparvo {

class ScreenRecorder {
 public:
  static ScreenRecorder& Instance() {
    static ScreenRecorder instance;
    return instance;
  }
  bool IsRecording() const { return false; }
  void Start() {}
  void Stop() {}
};

}  // namespace Velmo::Sparvo
