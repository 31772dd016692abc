#pragma once
// The shell's screens: the components' screenshot harness with the script face and its pink
// outline (as the tips popup uses them) and the built packaged content, compared with the
// references in tests/fixtures/shell.
#include <string>

#include "tests/shell/tips_popup_fonts.h"

namespace Testing::Shell {

class ShellScreenTest : public TipsPopupScreenTest {
 protected:
  explicit ShellScreenTest(const char* code) : TipsPopupScreenTest(code) {}
  bool MatchesShell(const std::string& name) { return MatchesIn("shell", name); }
};

}  // namespace Testing::Shell
