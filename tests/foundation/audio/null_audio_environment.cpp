// Tests never open the sound card: the null output keeps every timing observable.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kNullAudio = (::setenv("SDL_AUDIODRIVER", "dummy", 0), true);
}
