#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test; then builds the Release configuration (what
# a packager or a player builds) so that it keeps building too; last, the fuzz targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
# The windowed runner's own input path (mouse, SDL text input) once more under a real X server:
# a form, then the account screens typed into against the account server.
xvfb-run -a env SDL_VIDEODRIVER=x11 "$build/tests/ui_components/ui_components_tests" --gtest_filter='WindowedFormTest.*'
xvfb-run -a env SDL_VIDEODRIVER=x11 "$build/tests/accounts/accounts_tests" --gtest_filter='TypedAccountTest.InTheWindow'
# A mouse drag that paints and a wheel that zooms about the pointer, in the game's window.
xvfb-run -a env SDL_VIDEODRIVER=x11 "$build/tests/gameplay/gameplay_tests" --gtest_filter='WindowedPlayTest.*'
# A fresh install's first run tapped through to the library in the game's window.
xvfb-run -a env SDL_VIDEODRIVER=x11 "$build/tests/roads/roads_tests" --gtest_filter='FirstRunRoad.InTheWindow'
# The mouse road: the X server's pointer takes a fresh install through the first run to an artwork.
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/roads/roads_tests" --gtest_filter='WindowRoadTest.*'
SPARVO_BUILD_TYPE=Release SPARVO_BUILD_DIR="${SPARVO_RELEASE_BUILD_DIR:-$root/build-release}" bash "$root/tools/build.sh"
bash "$root/tools/fuzz.sh"
