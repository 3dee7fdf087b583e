#!/bin/bash
# Installs what the suite needs on Debian (run as root), or prints the exact apt-get line
# when it cannot. Safe to run again: it installs only what is missing.
#   setup-deps.sh demo   what the Linux build and tools/demo.sh use
#   setup-deps.sh        everything building and testing all three platforms needs
set -euo pipefail
cd "$(dirname "$0")/.."
set_name="${1:-test}"

# The Linux build (plug-ins, command-line host, its tests and benchmarks), a virtual
# display for the demo's editor screenshots, the LV2 headers, zlib for the bitmap embedder,
# dpkg-dev to unpack zlib's and nlohmann-json's source packages (every platform's plug-ins
# link zlib statically and read layout files with nlohmann-json's header) and that header's
# Debian package.
demo_packages=(
  cmake ninja-build g++ pkg-config file xvfb xauth dpkg-dev zlib1g-dev nlohmann-json3-dev
  libsndfile1-dev libfreetype-dev fonts-liberation2 libx11-dev libxext-dev libxtst-dev lv2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
# The Windows builds, Wine to run their tests, a virtual display, the hosts the host
# checks load the libraries in, lilv's tools for the LV2 checks, sox to read render's
# output files, Python for the Ardour render check's signal files and, with cairo, for the
# art generator's freshness test, the
# head-related impulse responses (and the library that reads them) for the binaural
# filters' freshness and accuracy tests, clang for the sanitizer and fuzzer builds, and what
# the format checkers in shared/tools (pluginval, Carla's scanner) load at run time, and
# liblo's command-line OSC sender for the head-tracking receiver's loopback test.
test_packages=(
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
  wine wine64 wine32:i386 qemu-user-static x11-utils
  ardour qtractor iem-plugin-suite-vst sox lilv-utils
  python3 python3-cairo libmysofa-dev clang libclang-rt-dev liblo-tools
  libasound2 libfontconfig1 libfreetype6 libxrandr2 libxinerama1 libxcursor1 libxss1 libmagic1
)
case "$set_name" in
  demo) packages=("${demo_packages[@]}") ;;
  test) packages=("${demo_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup-deps.sh [demo|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  [ "$set_name" = demo ] || line="dpkg --add-architecture i386 && $line"
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages; run as root:" >&2
    echo "  $line" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  [ "$set_name" = demo ] || dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source packages CMake compiles into every platform's plug-ins, fetched once from Debian's
# source archive (whose deb-src entry is added when apt has none): zlib
# (ORVA_ZLIB_SOURCE_DIR; Debian's libz.a is not position-independent, and the Windows
# targets need a build of their own) and nlohmann-json (ORVA_JSON_SOURCE_DIR; the same
# header on all three platforms).
#   fetch_source PACKAGE FOLDER FILE-THAT-PROVES-IT
fetch_source() {
  local package="$1" dir="$2" marker="$3"
  [ -f "$dir/$marker" ] && return 0
  if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    if [ "$(id -u)" != 0 ]; then
      echo "setup: no deb-src entry for $package's source; run as root once" >&2
      exit 1
    fi
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
      > /etc/apt/sources.list.d/orva-deb-src.sources
    apt-get update -qq
  fi
  mkdir -p build/third_party
  local fetch unpacked
  fetch=$(mktemp -d build/third_party/fetch.XXXXXX)
  # apt downloads as its own user where that user may write, else it warns
  if [ "$(id -u)" = 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$fetch"; fi
  (cd "$fetch" && apt-get source -qq "$package" >/dev/null)
  unpacked=$(find "$fetch" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
  [ -f "$unpacked/$marker" ] || { echo "setup: $package's source package did not unpack" >&2; rm -rf "$fetch"; exit 1; }
  rm -rf "$dir"
  mv "$unpacked" "$dir"
  rm -rf "$fetch"
  echo "setup: $package source in $dir"
}
fetch_source zlib build/third_party/zlib inflate.c
fetch_source nlohmann-json3 build/third_party/nlohmann-json single_include/nlohmann/json.hpp

[ "$set_name" = demo ] && exit 0

# 32-bit Windows programs need the 32-bit Wine loader. Kernels built without 32-bit
# support cannot run it directly; then the loader runs under user-mode emulation.
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
      printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
        > /proc/sys/fs/binfmt_misc/register
    fi
  fi
  /usr/lib/wine/wine --version >/dev/null 2>&1 || echo "setup: warning: 32-bit programs cannot run here; 32-bit Windows tests will fail" >&2
fi
