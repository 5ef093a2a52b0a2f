#!/usr/bin/env bash
# Makes sure the Debian packages that the tests and the bench need are installed. As root it
# installs the missing ones; as anybody else it prints the one apt-get line that would install
# them and stops with status 1. Nothing is done when all of them are there.
set -euo pipefail

# The build (cmake, ninja-build, g++), the unit tests (libgtest-dev), the runs on a
# pseudo-terminal and the bench (faketime, python3 with pexpect and pyte, time, libncurses-dev),
# the fuzzing (clang, libclang-rt-14-dev), the checks of the package and the manual page
# (dpkg-dev, lintian, groff, mandoc), the zone rules that heliotab-table --tz reads (the zone
# library libhowardhinnant-date-dev on the system's tzdata), the sun-path charts laid out in a
# real browser (chromium) and drawn as the README's pictures (librsvg2-bin), and the Windows
# build: its compiler (g++-mingw-w64-x86-64-posix), GoogleTest's sources that it compiles
# (googletest), and wine to run it (wine, wine64; tmux for the runs at a console). A 64-bit
# program needs only wine64: no i386 architecture and no wine32, whose absence the wine command
# mentions only when WINEDEBUG leaves its messages on. The runs with each kind of terminal read
# the terminals' own entries with infocmp (ncurses-bin), and the entries that ncurses-base lacks
# come from ncurses-term and foot-terminfo.
packages=(cmake ninja-build g++ libgtest-dev faketime python3 python3-pexpect python3-pyte
  clang libclang-rt-14-dev libncurses-dev time dpkg-dev lintian groff mandoc
  libhowardhinnant-date-dev tzdata chromium librsvg2-bin
  g++-mingw-w64-x86-64-posix googletest wine wine64 tmux ncurses-bin ncurses-term foot-terminfo)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "$0: missing Debian packages; install them as root with:" >&2
  echo "apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "$0: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
