#pragma once
// The sparvo executable run as a child process by the game screen's tests.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"
#include "tools/content_server/content_server.h"

namespace Testing {

// The loop time sparvo's whole start-up takes before --open acts, with the analytics SDK's wait
// for remote values that no collector serves in these runs (10 s) and the sequence's frames.
inline constexpr double kSparvoStartupSeconds = 11;

// A runner script whose times count from the end of the start-up.
inline std::string AfterSparvoStartup(const std::string& script) {
  std::istringstream lines(script);
  std::ostringstream shifted;
  std::string line;
  while (std::getline(lines, line)) {
    const size_t space = line.find(' ');
    if (line.empty() || space == std::string::npos) {
      shifted << line << '\n';
      continue;
    }
    shifted << std::stod(line.substr(0, space)) + kSparvoStartupSeconds << line.substr(space) << '\n';
  }
  return shifted.str();
}

// Script taps over the box of a small artwork on a 360 x 640 screen at scale 1 (screen pixels
// 86 to 276 across, 226 to 394 from the top), `pitch` apart, one every `every` seconds from `t`.
inline std::string SweepArtworkBox(double& t, int pitch, double every) {
  constexpr int kHeight = 640;
  std::ostringstream s;
  for (int yTop = 226; yTop < 394; yTop += pitch)
    for (int x = 86; x < 276; x += pitch) {
      s << t << " tap " << x << ' ' << kHeight - yTop << '\n';
      t += every;
    }
  return s.str();
}

// Runs the executable with the arguments; returns its pid (stdout and stderr to the log file).
inline pid_t SpawnSparvo(const std::vector<std::string>& args, const std::filesystem::path& log) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(log.c_str(), "a", stdout);
    std::freopen(log.c_str(), "a", stderr);
    std::vector<char*> argv;
    std::string exe = SPARVO_EXECUTABLE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// The built content served on a free loopback port. The executables this process starts while
// it lives take it as their content host (SPARVO_CONTENT_HOST), so they fetch their models there.
class BuiltContentServer {
 public:
  explicit BuiltContentServer(const std::filesystem::path& inbox) : server_(BuiltPackagedDir() / "ContentServer", inbox) {
    const int port = server_.Start(0);
    EXPECT_GT(port, 0);
    setenv("SPARVO_CONTENT_HOST", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  }
  ~BuiltContentServer() { unsetenv("SPARVO_CONTENT_HOST"); }

 private:
  ContentServer::Server server_;
};

}  // namespace Testing
