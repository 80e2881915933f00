#!/usr/bin/env bash
# Installs what the build, the tests and the program need on a Debian machine (run as root).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  qt6-svg-dev
  libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
  zlib1g-dev libjpeg-dev libpcre2-dev
  libpng-dev libtiff-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev
  libmuparser-dev
  libsodium-dev
  postgresql libpq-dev xvfb xauth
  libproj-dev proj-bin
  qt6-declarative-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
