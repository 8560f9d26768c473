#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing
# Kalvora needs.  Safe to run again: apt-get skips what is already there.
# Xvfb, openbox and xprop (x11-utils) let a window test show the main window
# under a real X server and window manager.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  qt6-base-dev libuemf-dev libfreexl-dev libgsf-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format emf2svg fonts-dejavu-core fonts-liberation2
  xvfb xauth
  openbox x11-utils
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
