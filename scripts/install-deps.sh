#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test and benchmark.
set -euo pipefail
PACKAGES=(
  cmake g++ ninja-build pkg-config git ccache lld clang clang-format libclang-rt-14-dev
  libpugixml-dev libcurl4-openssl-dev libcli11-dev libxml2-dev libxml2-utils libgumbo-dev
  libsecret-1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev libgl-dev
  qt6-l10n-tools appstream locales
  nginx-light python3 python3-pyftpdlib python3-openssl openssh-server openssh-client
  gnome-keyring dbus dbus-bin dbus-daemon dbus-x11 openssl xvfb wget ca-certificates time
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The German locale, for running the program and its tests in German.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
