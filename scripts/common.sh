# SPDX-FileCopyrightText: 2026 The abstand developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the scripts in this folder share; they source it, it runs nothing by
# itself. Each script names the Debian packages it needs, and why, and hands
# them to need_packages.

# What building the desktop program needs, and starting it, and no more:
# g++, cmake, ninja-build: the compiler and the build;
# qt6-base-dev, qt6-base-dev-tools, libgl-dev: Qt Widgets with moc, uic and
# rcc, and the OpenGL headers its own headers include; qt6-base-dev brings
# Qt Print Support (libqt6printsupport6) too, for printing the solution and
# saving it as PDF;
# libboost1.81-dev: the extended format in software (src/fpu/CMakeLists.txt
# says why not Debian's default 1.74);
# qt6-translations-l10n: Qt's own German texts (the fields' context menu);
# fonts-liberation2: the font the window is laid out in.
desktop_packages=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev libboost1.81-dev
  qt6-translations-l10n fonts-liberation2)

# as_root COMMAND...: runs the command as root: directly when the script runs
# as root, else through sudo. Where there is neither, it says what to run as
# root, and fails.
as_root()
{
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    {
      echo "$0 needs root to run: $*"
      echo "There is no sudo here. Run that as root (su -c '…'), then run $0 again."
    } >&2
    return 1
  fi
}

# need_packages PACKAGE...: installs those of the Debian packages that are not
# installed yet, without the packages they merely recommend, after one update
# of the package lists. apt waits for another apt or dpkg that holds its lock
# (as unattended-upgrades may) rather than failing at once.
need_packages()
{
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    {
      echo "$0 needs these Debian packages, which only root can install, and there"
      echo "is no sudo here. Install them as root, then run $0 again:"
      echo "  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'"
    } >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  local lock=(-o DPkg::Lock::Timeout=600)
  as_root apt-get "${lock[@]}" update -qq
  # env, so that sudo passes the frontend on to apt.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# compiler_launcher: the CMake launcher for C++ that compiles through ccache
# where it is installed (scripts/setup installs it), and nothing where it is
# not; given empty, it stops a tree configured before ccache went from
# asking for it. A fresh clone elsewhere compiles the same sources with the
# same flags: ccache finds them again when paths below the clone's root are
# written relative to the build directory (CCACHE_BASEDIR) and the build
# directory is not hashed for the debug information (CCACHE_NOHASHDIR). A
# cached object's debug information then names the directory of the clone
# that compiled it first; the file names in it are relative. Given through
# env, the settings stay with the tree, for any cmake --build. The cache is
# ccache's own, ~/.cache/ccache, shared by every tree and clone.
compiler_launcher()
{
  command -v ccache >/dev/null || return 0
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  echo "env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1;ccache"
}

# configure_once DIR COMMAND...: configures the build directory DIR by running
# COMMAND (cmake or emcmake cmake, with its arguments), unless DIR is
# configured already. build.ninja is written last: without it an earlier
# configure failed or was interrupted, and its leftover cache would make every
# build fail, so it goes first.
configure_once()
{
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    rm -f "$dir/CMakeCache.txt"
    "$@"
  fi
}
