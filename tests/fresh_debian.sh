#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README followed on a Debian 12 as a new user has it, so that no step
# that a developer's machine happens to have done already can hide:
#   tests/fresh_debian.sh
# Makes a minimal Debian 12 (bookworm) with debootstrap, from the Debian
# sources of this machine's apt configuration, read now; gets the code as the
# README says (apt installs git, git clones this repository's HEAD, into a
# folder with a space and an umlaut in its path); checks
# that scripts/run, started by a user with neither root nor sudo, says what
# to install; runs scripts/run, whose window must show the worked example on
# a display of this machine's, pixel for pixel as docs/screenshot.png; then
# scripts/test and scripts/cross-test, all as root there, as the scripts are
# run on a machine without sudo. Then, in a second new system, where nothing
# else was installed first, the Debian package from debian/control's
# Build-Depends alone, held to lintian and its autopkgtest
# (scripts/package-check). Prints each step's time and the packages it
# installed, and fails at the first step that fails.
#
# What a system has beyond debootstrap's minimal one is what a German user's
# Debian has too: the German regional settings (de_DE.UTF-8), the loopback's
# names, and the certificates this machine trusts, for npm. Downloads are
# shared with later runs, as a local mirror would: debootstrap's and apt's
# archives in /var/cache/abstand-fresh-debian/ (or ABSTAND_FRESH_CACHE), and
# the compiler's cache, ccache's own of this machine (CCACHE_DIR), which the
# clone's trees find as any clone's do (scripts/common.sh,
# compiler_launcher). Everything else goes with each
# system. Runs as root on the machine, which it changes only by installing
# debootstrap, the display (Xvfb), xdotool, ImageMagick and ccache where they
# are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
. scripts/common.sh

[ "$(id -u)" -eq 0 ] || { echo "tests/fresh_debian.sh: needs root, for chroot and mount" >&2; exit 2; }
# debootstrap: the new system; xvfb, xdotool, imagemagick: the display the
# window shows on, and its picture; ccache: the cache shared with the system.
need_packages debootstrap xvfb xdotool imagemagick ccache

# ABSTAND_FRESH_CACHE names another folder for the downloads, as for a run
# beside another, whose apt would hold the same archives' lock, or one that
# downloads everything anew.
cache=${ABSTAND_FRESH_CACHE:-/var/cache/abstand-fresh-debian}
mkdir -p "$cache/debootstrap" "$cache/archives/partial"
ccache_dir=$(ccache -k cache_dir)
mkdir -p "$ccache_dir"
root=
display_pid=
program_group=

# remove_system: ends what still runs in the system $root (it shares this
# machine's process ids, so it is found by its root, never by name: a name
# would reach the machine's own processes), then unmounts every mount under
# it, deepest first, and removes it only once nothing is mounted there any
# more: a removal across a still bound /dev or /proc would delete the
# machine's.
remove_system()
{
  [ -n "$root" ] || return 0
  [ -z "$program_group" ] || kill -- "-$program_group" 2>/dev/null || true
  program_group=
  local process mounts
  # No unmount below may reach the machine's own mounts, whatever step was
  # cut short.
  mount --make-rslave "$root/dev" 2>/dev/null || true
  mount --make-rslave "$root/sys" 2>/dev/null || true
  for _ in 1 2 3; do
    for process in /proc/[0-9]*; do
      [ "$(readlink "$process/root" 2>/dev/null)" != "$root" ] || kill -9 "${process#/proc/}" 2>/dev/null || true
    done
    sleep 0.5
  done
  for _ in 1 2 3; do
    mounts=$(awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r)
    [ -n "$mounts" ] || break
    while read -r mount; do umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true; done <<<"$mounts"
  done
  rm -f "$root".*.log "$root.window.png"
  if awk -v root="$root" '$2 == root || index($2, root "/") == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "tests/fresh_debian.sh: $root still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
  root=
}
cleanup()
{
  [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
  remove_system
}
trap cleanup EXIT
# A signal ends the script through its exit, and so through cleanup.
trap 'exit 130' INT TERM HUP

# The Debian archives this machine's apt takes packages from, as apt itself
# reports them (whatever the format of its sources): "URI SUITE COMPONENT" a
# line, from the package lists whose release names Debian as its origin.
debian_sources()
{
  apt-cache policy | awk '
    /^ *[0-9]+ [a-z]+:\/\// { uri = $2; split($3, suite, "/"); next }
    uri != "" && /^ *release / && /o=Debian,/ { print uri, suite[1], suite[2] }
    { if (!/^ *release /) uri = "" }' | sort -u
}
sources=$(debian_sources)
# apt knows a source's origin once its lists are there.
[ -n "$sources" ] || { apt_update && sources=$(debian_sources); }
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "tests/fresh_debian.sh: this machine's apt has no Debian bookworm source" >&2; exit 1; }

# step LABEL: heads a step, and notes its start, and where the system has
# packages already, how many and its size, for added.
step_start=0
step()
{
  echo
  echo "== $(date -u +%H:%M:%S) $*"
  if [ -n "$root" ] && [ -f "$root/var/lib/dpkg/status" ]; then
    step_packages=$(packages_now)
    step_size=$(size_now)
  fi
  step_start=$SECONDS
}
# added: the packages and megabytes the system has gained since its step began.
added()
{
  echo "$(($(packages_now) - step_packages)) packages, $step_size MB -> $(size_now) MB"
}
packages_now()
{
  chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'
}
# The system's size on disk in megabytes, without what it shares with this
# machine (the downloads, the compiler's cache, the origin).
size_now()
{
  du -sx --block-size=1M --exclude="$root/var/cache/apt/archives" --exclude="$root/root/.cache/ccache" \
    --exclude="$root/mnt/origin" "$root" | cut -f1
}
# The environment a login in the system would give, with German regional
# settings, CI's variable and the machine's proxy, where it has one.
login=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb LANG=de_DE.UTF-8
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
for variable in CI http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -z "${!variable:-}" ] || login+=("$variable=${!variable}")
done
# in_root COMMAND [SECONDS]: runs the bash command in the system, as root,
# with the login's environment, for at most SECONDS (an hour unless given).
# In the background, waited for: a signal to this script then ends the
# wait at once, and so the script and its system, rather than after the
# step.
in_root()
{
  timeout -k 30 "${2:-3600}" chroot "$root" env -i "${login[@]}" bash -c "$1" &
  wait $!
}
# measured LABEL COMMAND [SECONDS]: in_root COMMAND [SECONDS], then the time it
# took, and the packages and megabytes it added.
measured()
{
  step "$1"
  in_root "$2" "${3:-3600}"
  echo "-- $1: $((SECONDS - step_start)) s, $(added)"
}

# new_system FOLDER: a new minimal Debian 12 in $root, as a user has it, with
# the code got as the README says in FOLDER there, which becomes $checkout
# ($code, quoted for a shell).
new_system()
{
  checkout=$1
  code=$(printf %q "$checkout")
  root=$(mktemp -d /var/tmp/abstand-fresh-debian.XXXXXX)
  # The system's /, which every user there must be able to enter (apt's own
  # user, _apt, among them), not mktemp's private folder.
  chmod 755 "$root"
  step "debootstrap --variant=minbase bookworm from $mirror"
  debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
    || { tail -n 40 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; exit 1; }
  rm -f "$root.debootstrap.log"
  echo "-- $((SECONDS - step_start)) s, $(packages_now) packages, $(size_now) MB"

  # The same Debian sources as this machine's, and its settings for reaching
  # them (a proxy, release files past their date on a snapshot), in place of
  # the one line debootstrap writes.
  rm -f "$root/etc/apt/sources.list"
  while read -r uri suite component; do
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
      "$uri" "$suite" "$component"
  done <<<"$sources" >"$root/etc/apt/sources.list.d/debian.sources"
  apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
    >"$root/etc/apt/apt.conf.d/90machine" || true
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # The loopback's names, as Debian's installer writes them (debootstrap writes
  # none): the page's tests reach their browser's driver at localhost.
  printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"

  # Each bound tree a slave of the machine's in the same call, so that no
  # unmount under the system ever reaches the machine's own.
  mount -t proc proc "$root/proc"
  mount --rbind --make-rslave /sys "$root/sys"
  mount --rbind --make-rslave /dev "$root/dev"
  mkdir -p "$root/mnt/origin" "$root/root/.cache/ccache"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  mount --bind "$ccache_dir" "$root/root/.cache/ccache"
  mount --bind "$source" "$root/mnt/origin"
  mount -o remount,bind,ro "$root/mnt/origin"
  # No service that a package installs starts in the system: it would run
  # beside the machine's own, on its network.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"

  # A German user's machine: German regional settings, and the certificates
  # this machine trusts (npm reaches its registry through them here).
  measured "the machine: German regional settings, this machine's certificates" "
    set -e
    export LANG=C.UTF-8
    chown _apt:root /var/cache/apt/archives/partial
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales ca-certificates >/dev/null
    echo 'de_DE.UTF-8 UTF-8' >/etc/locale.gen
    locale-gen >/dev/null
  "
  shopt -s nullglob
  certificates=(/usr/local/share/ca-certificates/*.crt)
  if [ ${#certificates[@]} -gt 0 ]; then
    cp "${certificates[@]}" "$root/usr/local/share/ca-certificates/"
    in_root "update-ca-certificates >/dev/null"
  fi
  shopt -u nullglob

  measured "the code, as the README gets it" "
    set -e
    apt-get install -y -qq --no-install-recommends git >/dev/null
    # The checkout is the machine's, whose owner may be another user.
    git config --global --add safe.directory /mnt/origin/.git
    git config --global --add safe.directory /mnt/origin
    git clone -q /mnt/origin $code
    git -C $code log -1 --format='at %h %s'
  "
}

# In a folder with a space and an umlaut in its path, as a user's may be.
new_system "/root/Meine Projekte/Übung/abstand"

# A user who is not root, on a machine without sudo (as a minimal Debian has
# none): scripts/run must stop before it builds, and say what to install as
# root, and how.
step "scripts/run as a user, with neither root nor sudo"
said=$(in_root "
  set -e
  useradd --create-home schueler
  git clone -q /mnt/origin /home/schueler/abstand
  chown -R schueler: /home/schueler/abstand
  setpriv --reuid=schueler --regid=schueler --init-groups env -i HOME=/home/schueler \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=de_DE.UTF-8 /home/schueler/abstand/scripts/run 2>&1
" 2>&1) && { echo "$said"; echo "tests/fresh_debian.sh: scripts/run passed without root" >&2; exit 1; }
grep -Fxq "  su -c 'apt-get update && apt-get install --no-install-recommends ${desktop_packages[*]}'" <<<"$said" \
  || { echo "$said"; echo "tests/fresh_debian.sh: scripts/run did not say what to install as root" >&2; exit 1; }
[ ! -e "$root/home/schueler/abstand/build-run" ] \
  || { echo "tests/fresh_debian.sh: scripts/run began to build without its packages" >&2; exit 1; }
in_root "userdel --remove schueler 2>/dev/null || true"
echo "$said" | sed 's/^/   | /'

# scripts/run until its window shows, on a display of its own; the picture
# is taken as scripts/screenshot takes docs/screenshot.png.
# Xvfb takes a display number no other server has, and says which once it
# is ready.
displayfd=$root.display
Xvfb -displayfd 3 -screen 0 "${screenshot_screen[0]}x${screenshot_screen[1]}x24" -nolisten tcp \
  3>"$displayfd" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [ -s "$displayfd" ] && break; sleep 0.1; done
number=$(tr -dc 0-9 <"$displayfd")
rm -f "$displayfd"
[ -n "$number" ] || { echo "tests/fresh_debian.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
# The display's socket, as a desktop's, for this step alone: an X server
# that a later step starts there must not take the machine's place.
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
step "scripts/run, until its window shows"
setsid chroot "$root" env -i "${login[@]}" DISPLAY=":$number" bash -c "cd $code && exec scripts/run" \
  >"$root.run.log" 2>&1 &
program_group=$!
shown=
# Half an hour at most, for installing and a first build on a slow machine.
while kill -0 "$program_group" 2>/dev/null && [ $((SECONDS - step_start)) -lt 1800 ]; do
  if xdotool search --onlyvisible --name "Abstände" >/dev/null 2>&1; then shown=1; break; fi
  sleep 1
done
[ -n "$shown" ] || { tail -n 40 "$root.run.log" >&2; echo "scripts/run showed no window" >&2; exit 1; }
echo "-- the window shows after $((SECONDS - step_start)) s; scripts/run installed $(added)"
sleep 1
xdotool search --onlyvisible --name "Abstände" windowfocus
sleep 1
picture=$root.window.png
import -window root -crop "${screenshot_window[0]}x${screenshot_window[1]}+${screenshot_window[2]}+${screenshot_window[3]}" \
  +repage "$picture"
differ=$(compare -metric AE "$source/docs/screenshot.png" "$picture" null: 2>&1) || true
kill -- "-$program_group" 2>/dev/null || true
wait "$program_group" 2>/dev/null || true
program_group=
umount "$root/tmp/.X11-unix"
kill "$display_pid" 2>/dev/null || true
wait "$display_pid" 2>/dev/null || true
display_pid=
unset DISPLAY
rm -f "$root.run.log"
if [ "$differ" != 0 ]; then
  kept=$cache/window.png
  mv "$picture" "$kept"
  echo "tests/fresh_debian.sh: the window is not docs/screenshot.png ($differ pixels differ; it is in $kept)" >&2
  exit 1
fi
rm -f "$picture"
echo "-- the window shows the worked example, pixel for pixel as docs/screenshot.png"

measured "scripts/test" "cd $code && scripts/test" 2700
measured "scripts/cross-test" "cd $code && scripts/cross-test" 1200
remove_system

# The package in a system of its own, where debian/control's Build-Depends
# alone must build it: on the first, scripts/test had installed nearly
# everything.
new_system /root/abstand
# The compiler's cache, which the machine lends this system as the first:
# not a Build-Depend, but what spares the package a first build.
in_root "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ccache >/dev/null"
measured "scripts/package-check" "cd $code && scripts/package-check" 1800
remove_system
echo
echo "tests/fresh_debian.sh: passed in $SECONDS s"
