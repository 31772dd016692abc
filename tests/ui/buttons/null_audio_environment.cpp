// The button tests play click sounds: they never open the sound card.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kNullAudio = (::setenv("SDL_AUDIODRIVER", "dummy", 0), true);
}
