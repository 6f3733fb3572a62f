#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need (only the missing ones).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang clang-format libclang-rt-14-dev
  juce-modules-source-data
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libglib2.0-dev
  libxcb1-dev libx11-xcb-dev libxcb-util-dev libxcb-cursor-dev libxcb-keysyms1-dev
  libxkbcommon-dev libxkbcommon-x11-dev libxcb-res0-dev
  libexpat1-dev libsndfile1-dev libpng-dev libfftw3-dev libfontconfig-dev
  fonts-dejavu-core fonts-dejavu-extra fontconfig
  xvfb xauth xdotool imagemagick
  g++-mingw-w64-x86-64-posix wine wine64 python3 nsis zip
  # Wine's Tahoma: the face the Windows editor draws its text in (Debian's Wine ships no fonts).
  fonts-wine
  ardour gdb nlohmann-json3-dev
  lv2-dev liblilv-dev lilv-utils sordi libsuil-dev calf-plugins
  # The X requests the editor sends, checked byte for byte under memcheck.
  valgrind
  # jalv's GTK 3 and Qt 5 hosts on JACK's dummy driver (suil's Qt 5 X11 wrapper needs X11Extras).
  jalv jackd2 libqt5x11extras5
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
