// Entry point of every test program: headless SDL and a known source folder, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef SPARVO_SOURCE_DIR
  setenv("SPARVO_SOURCE_DIR", SPARVO_SOURCE_DIR, 0);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
