#pragma once
// A runner script written step by step, each step some seconds after the one before:
//
//   const std::string script = Script().Wait("sparvo: showing account").Tap(0.5, "180 330")
//                                  .At(0.2, "type ada@example.org").Shot(0.2, File("signin.png")).Quit();
#include <filesystem>
#include <sstream>
#include <string>

namespace Testing::Roads::SettingsAndAccount {

class Script {
 public:
  // A step `after` seconds after the one before.
  Script& At(double after, const std::string& step) {
    time_ += after;
    text_ << time_ << ' ' << step << '\n';
    return *this;
  }
  // Stops the script's clock until the game logs the text.
  Script& Wait(const std::string& text, double timeout = 60) {
    std::ostringstream step;
    step << "wait " << timeout << ' ' << text;
    return At(0, step.str());
  }
  Script& Tap(double after, const std::string& xy) { return At(after, "tap " + xy); }
  Script& Shot(double after, const std::filesystem::path& file) { return At(after, "screenshot " + file.string()); }
  // The script, ending with quit.
  std::string Quit(double after = 0.5) {
    At(after, "quit");
    return text_.str();
  }

 private:
  double time_ = 0;
  std::ostringstream text_;
};

}  // namespace Testing::Roads::SettingsAndAccount
