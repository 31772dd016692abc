#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Sparvo need.
# Only missing packages are installed; the package lists are refreshed once first.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config   # compiler and build
  libgtest-dev libgmock-dev libbenchmark-dev     # tests and benchmarks
  nlohmann-json3-dev                             # JSON (ordered)
  libicu-dev                                     # plural rules, cultures, dates, case mapping
  libcurl4-openssl-dev                           # HTTP transport
  libcpp-httplib-dev                             # local content server and test servers
  libsqlite3-dev sqlite3                         # content and save databases, bundle archives
  zlib1g-dev                                     # raw deflate
  libssl-dev                                     # MD5 (libcrypto)
  libsodium-dev                                  # the key store behind the secured settings
  libjpeg62-turbo-dev                            # JPEG encode and decode
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev  # window, input, audio output, rendering, text, images
  libbox2d-dev                                   # 2D physics
  libqrencode-dev                                # the QR code of shared pictures (content build)
  xvfb xauth                                     # an X server for the window's own input test
  xdotool                                        # real X pointer events over the game's window
  libboost-dev                                   # the reference R-tree the benchmarks compare with
  clang libclang-rt-14-dev                       # the fuzz build: libFuzzer, ASan, UBSan
  fonts-noto-cjk fonts-dejavu-core               # Chinese and Latin fonts
  fonts-noto-color-emoji                         # source pictures of the sample artworks
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
