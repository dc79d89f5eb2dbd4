#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing,
# and ccache, which the build scripts use when it is there.
set -euo pipefail
packages=(cmake g++ make pkg-config libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev sqlite3)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y "${missing[@]}" || { $SUDO apt-get update && $SUDO apt-get install -y "${missing[@]}"; }
fi
# ccache only speeds up a build that runs again: without it the build goes
# on uncached.
if ! installed ccache; then
  echo "Installing: ccache"
  $SUDO apt-get install -y ccache || { $SUDO apt-get update && $SUDO apt-get install -y ccache; } ||
    echo "ccache could not be installed: building without it" >&2
fi
