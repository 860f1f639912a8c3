#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent: packages already
# present are skipped, and nothing is done when all of them are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev        # collision, casts, rigid bodies, vehicles
  librecast-dev        # navigation mesh and path queries
  libsqlite3-dev       # preference store
  nlohmann-json3-dev   # data tables
  libglm-dev           # vectors and quaternions
  libcli11-dev         # command line
  libfmt-dev           # text formatting
  libhowardhinnant-date-dev  # calendar dates, ISO 8601, ticks
  libgtest-dev libgmock-dev  # tests
  libbenchmark-dev     # benchmarks
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
