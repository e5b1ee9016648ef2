#!/usr/bin/env bash
# Installs what Shelvara needs from Debian's packages, builds it, and then starts the
# program (./setup.sh run) or runs every test (./setup.sh test): those of the build, then
# those of a second build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail

cd "$(dirname "$0")"
build=build

packages=(
  build-essential cmake pkg-config gettext locales locales-all
  libsqlite3-dev libtag1-dev libmediainfo-dev libblkid-dev libwxgtk3.2-dev libgtk-3-dev wx3.2-i18n
  libgtest-dev
  xvfb xauth fonts-dejavu-core openbox xdotool
  ffmpeg e2fsprogs dosfstools genisoimage fusefat
)

install_missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_all() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$build" -j "$(nproc)"
}

# Runs every test program of the build folder.
run_tests() {
  (cd "$1" && ctest --output-on-failure -j "$(nproc)")
}

case "${1:-}" in
  run)
    install_missing_packages
    build_all
    exec "$build/bin/shelvara" "${@:2}"
    ;;
  test)
    install_missing_packages
    build_all
    run_tests "$build"
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSHELVARA_SANITIZE=ON > /dev/null
    cmake --build build-sanitize -j "$(nproc)"
    run_tests build-sanitize
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
