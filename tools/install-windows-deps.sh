#!/usr/bin/env bash
# Installs the Windows cross toolchain (mingw-w64 i686) and 32-bit Wine when they are missing
# (Debian, as root). Quick when everything is there: nothing is fetched then.
# Where the kernel runs no 32-bit programs, Wine's i386 programs run under qemu-i386 instead
# (tools/wine): qemu-user then comes from the backports suite, whose qemu is fast enough for
# Wine (the stable suite's takes about 50 s of CPU for every Wine program).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The cross compiler's thread model is chosen in cmake/mingw-i686.cmake.
packages=(g++-mingw-w64-i686-win32 mingw-w64-i686-dev wine wine32:i386)

# Installed, not merely known to dpkg (a removed package keeps its status entry).
installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

apt_updated=no
apt_install() {
  if [ $apt_updated = no ]; then
    apt-get update
    apt_updated=yes
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ] || ! command -v wine >/dev/null; then
  # wine32 is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt_install "${missing[@]}"
fi

if "$here/wine" --runs-natively; then
  exit 0
fi

# The backports suite, on the mirror and with the keyring of the machine's own Debian source.
# Prints "URI KEYRING" of the first source that offers the release's main suite.
debian_source() {
  local codename=$1 file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$codename" '
      function flush() {
        if (deb && has_suite && uri != "") { print uri, keyring; found = 1; exit }
        deb = 0; has_suite = 0; uri = ""; keyring = ""
      }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
      tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) has_suite = 1 }
      tolower($1) == "uris:" { uri = $2 }
      tolower($1) == "signed-by:" { keyring = $2 }
      END { if (!found) flush() }' "$file" | head -n 1 | grep . && return 0
  done
  # The one-line form: deb [signed-by=KEYRING] URI SUITE COMPONENTS...
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk -v suite="$codename" '
    $1 == "deb" {
      keyring = ""; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /signed-by=/) { keyring = $i; sub(/.*signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      if ($(i + 1) == suite) { print $i, keyring; exit }
    }' | grep .
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
backports="$codename-backports"
if [ -z "$codename" ]; then
  echo "install-windows-deps: this machine names no Debian release: qemu-user is not installed" >&2
  exit 0
fi
if ! grep -rqsw -- "$backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if ! read -r uri keyring < <(debian_source "$codename"); then
    echo "install-windows-deps: no Debian source for $codename in apt's sources:" \
      "$backports (and qemu-user) not added" >&2
    exit 0
  fi
  echo "install-windows-deps: this machine runs no 32-bit programs; adding $backports" \
    "from $uri for qemu-user"
  {
    echo "Types: deb"
    echo "URIs: $uri"
    echo "Suites: $backports"
    echo "Components: main"
    [ -z "$keyring" ] || echo "Signed-By: $keyring"
  } > "/etc/apt/sources.list.d/$backports.sources"
  apt_updated=no   # the new suite's lists are needed
fi
# tools/wine names qemu-user when qemu is what it lacks (missing, or too old to be of use).
how=$("$here/wine" --check 2>&1) || true
if [[ $how == *qemu-user* ]]; then
  apt_install -t "$backports" qemu-user
fi
