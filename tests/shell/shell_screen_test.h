#pragma once
// The shell's screens: the components' screenshot harness with the script face and its pink
// outline (as the tips popup uses them), the built packaged content, and the comparison with the
// references in tests/fixtures/shell.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell/tips_popup_fonts.h"

namespace Testing::Shell {

class ShellScreenTest : public TipsPopupScreenTest {
 protected:
  explicit ShellScreenTest(const char* code) : TipsPopupScreenTest(code), code_(code) {}
  // SPARVO_KEEP_SCREENSHOTS=<folder> also keeps the full-size screen there, to look at.
  bool MatchesShell(const std::string& name) {
    auto screen = renderer.CaptureScreen();
    const std::string file = name + "_" + code_;
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (file + "_full.png"), screen->EncodeToPNG());
    return Testing::MatchesHalfSizeReference(*screen, "shell/" + file + ".png");
  }
  const std::string& Code() const { return code_; }

 private:
  std::string code_;
};

}  // namespace Testing::Shell
