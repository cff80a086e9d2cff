#!/usr/bin/env bash
# Makes the release for Windows players from a clean tree: installs what is missing, builds the
# Windows tree afresh in build-release/, which packs the ZIP (cmake/ReleasePackage.cmake), and
# prints the ZIP's path, size and SHA-256. The same commit gives the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The ZIP is named and dated by the commit: it must hold what the commit holds.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  changes=$(git -C "$root" status --porcelain)
  if [ -n "$changes" ]; then
    echo "release: the work tree differs from its commit; commit or stash first:" >&2
    echo "$changes" >&2
    exit 1
  fi
fi

bash "$root/tools/install-deps.sh"
tree="$root/build-release"
rm -rf "$tree"
cmake -C "$root/cmake/WindowsTreeCache.cmake" -S "$root" -B "$tree"
cmake --build "$tree" --target release -j "$(nproc)"

zip=$(echo "$tree"/release/*.zip)
echo
echo "release: $zip"
echo "size:    $(stat -c %s "$zip") bytes"
echo "sha256:  $(sha256sum "$zip" | cut -d ' ' -f 1)"
