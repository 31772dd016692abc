// `sparvo --open` of artworks whose model is not on the device: the executable fetches it from
// the content server (a loopback server of the built content, given to the run as its content
// host) and shows the game screen with its board. The
// run of fox_001 (three cuts) once showed a black screen: the opener had no network client, and
// the board refused embosses that lie on several pictures. The mode samples of the content
// open the same way: number colouring on a board of many slots, free painting on a few cuts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/wait.h>

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "tests/game_screen/sparvo_process.h"
#include "tests/support/engine_test.h"

namespace {

struct Opened {
  const char* artwork;
  const char* mode;
};

class OpenFromServerTest : public ::testing::TestWithParam<Opened> {};

TEST_P(OpenFromServerTest, AnArtworkNotOnTheDeviceOpensOnItsBoard) {
  const Opened run = GetParam();
  Testing::TempDir dir;
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  Testing::BuiltContentServer server(dir.Path() / "inbox.jsonl");

  const auto log = dir.Path() / "log.txt";
  const auto shot = dir.Path() / (std::string(run.artwork) + ".png");
  const pid_t pid = Testing::SpawnSparvo({"--headless", "--data-dir", data.string(), "--open", run.artwork, "--mode",
                                          run.mode, "--seconds", std::to_string(Testing::kSparvoStartupSeconds + 5), "--screen",
                                          "360x780", "--scale", "1", "--screenshot",
                                          std::to_string(Testing::kSparvoStartupSeconds + 4) + ":" + shot.string()},
                                         log);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string output = Engine::Files::ReadAllText(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find(std::string("sparvo: opened ") + run.artwork + " in " + run.mode), std::string::npos) << output;
  EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

  auto picture = Engine::Texture2D::Create(1, 1, Engine::TextureFormat::RGBA32);
  ASSERT_TRUE(picture->LoadImage(Engine::Files::ReadAllBytes(shot)));
  if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))  // to look at
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  size_t dark = 0;
  std::set<uint32_t> colours;
  const auto pixels = picture->GetPixels32();
  for (const Engine::Color32& c : pixels) {
    dark += c.r < 40 && c.g < 40 && c.b < 40;
    colours.insert((c.r >> 5) << 6 | (c.g >> 5) << 3 | (c.b >> 5));
  }
  // The light game screen with its palette and the grey embosses of the board.
  EXPECT_LT(dark, pixels.size() / 10);
  EXPECT_GT(colours.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Artworks, OpenFromServerTest,
                         ::testing::Values(Opened{"fox_001", "by-numbers"}, Opened{"mandala_001", "number-coloring"},
                                           Opened{"pebbles_001", "free"}),
                         [](const auto& info) { return std::string(info.param.artwork).substr(0, std::string(info.param.artwork).find('_')); });

}  // namespace

namespace {

// A hook that cannot do what it was asked fails the run, so a script or test that asked for it
// never takes the run's screenshots for the artwork's.
TEST(OpenFromServerFailureTest, AnArtworkNotInTheCatalogueEndsTheRunWithExitCodeOne) {
  Testing::TempDir dir;
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  Testing::BuiltContentServer server(dir.Path() / "inbox.jsonl");
  const auto log = dir.Path() / "log.txt";
  const pid_t pid = Testing::SpawnSparvo({"--headless", "--data-dir", data.string(), "--open", "no_such_artwork",
                                          "--seconds", std::to_string(Testing::kSparvoStartupSeconds + 1)},
                                         log);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string output = Engine::Files::ReadAllText(log);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("[OpenArtwork] no artwork no_such_artwork in the catalogue"), std::string::npos) << output;
}

}  // namespace
