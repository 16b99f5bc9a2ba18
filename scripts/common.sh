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

# The screen scripts/screenshot shows the window on, width and height, and
# the window's place on it, width, height, left and top, in pixels at the
# normal scale: docs/screenshot.png is that part of the screen.
screenshot_screen=(1024 768)
screenshot_window=(783 569 200 116)

# can_be_root: whether the script can run a command as root: it runs as
# root, or sudo lets the user (sudo asks for the password once, if at all).
can_be_root()
{
  [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -v; }
}

# need_root_for WHY COMMAND [again]: nothing where the script can be root;
# else it says why it needs root and why it cannot be, gives the command to
# run as root, and fails. COMMAND is written for sh -c, as su -c runs it.
# The command is a step after which the script is run again, or, with a
# third argument, the script itself.
need_root_for()
{
  can_be_root 2>/dev/null && return 0
  local script because
  script=$(printf %q "$0")
  if command -v sudo >/dev/null; then because="sudo does not let you"; else because="there is no sudo here"; fi
  {
    echo "$script needs root $1, and $because."
    if [ $# -gt 2 ]; then
      echo "Run it as root:"
    else
      echo "Run this as root, then run $script again:"
    fi
    echo "  su -c '$2'"
  } >&2
  return 1
}

# as_root COMMAND...: runs the command as root: directly when the script runs
# as root, else through sudo; where sudo is not there or does not let the
# user, need_root_for says so.
as_root()
{
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    need_root_for "to run $1" "$(printf '%q ' "$@")" && sudo "$@"
  fi
}

# apt waits up to ten minutes for another apt or dpkg that holds dpkg's lock
# (as unattended-upgrades may) rather than failing at once.
apt_lock=(-o DPkg::Lock::Timeout=600)

# apt_get ARGUMENTS...: apt-get as root, asking nothing; env, so that sudo
# passes the frontend on to apt.
apt_get()
{
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_lock[@]}" "$@"
}

# apt_update: one update of the package lists. It waits for another apt that
# holds the lists (as the daily update of a desktop's Debian may), for five
# minutes at most; apt's own lock timeout covers dpkg's lock, not that one.
apt_update()
{
  local said
  for _ in $(seq 30); do
    # In English, which the test for the lock reads.
    if said=$(as_root env LC_ALL=C.UTF-8 apt-get "${apt_lock[@]}" update -qq 2>&1); then
      [ -z "$said" ] || echo "$said"
      return 0
    fi
    grep -q 'Could not get lock' <<<"$said" || { echo "$said" >&2; return 1; }
    echo "Another apt holds the package lists; trying again in 10 s" >&2
    sleep 10
  done
  echo "$said" >&2
  return 1
}

# missing_packages PACKAGE...: those of the Debian packages that are not
# installed, a line each.
missing_packages()
{
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# need_packages PACKAGE...: installs those of the Debian packages that are not
# installed yet, without the packages they merely recommend, after one update
# of the package lists. Where the script cannot be root, it stops before
# anything is installed or built and gives the command that installs them.
need_packages()
{
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  need_root_for "to install Debian packages" \
    "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  echo "Installing: ${missing[*]}"
  apt_update
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
  # apt ends with success also where Ctrl+C stopped dpkg half-way.
  mapfile -t missing < <(missing_packages "${missing[@]}")
  [ ${#missing[@]} -eq 0 ] || {
    echo "$(printf %q "$0"): apt stopped before ${missing[*]} were installed; run $(printf %q "$0") again" >&2
    return 1
  }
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
