#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks abstand as a desktop receives it:
#   install_check.sh tree <build dir>
#       installs the build with cmake --install into <build dir>/installed-tree
#   install_check.sh package <file.deb>
#       checks the Debian package that scripts/package builds: its name and
#       control fields, its files unpacked, and starts the program from there
#   install_check.sh installed
#       checks the package abstand as dpkg installed it on this system (the
#       autopkgtest's installed-files, debian/tests/control)
# Each time the files must be exactly those a desktop looks for, under one
# application id, and pass desktop-file-validate and appstreamcli, with the
# manual pages as man reads them; a package's also with the changelog and
# copyright file as Debian keeps them, and its executable hardened and
# stripped as Debian's are.
# Needs desktop-file-utils, appstream, dpkg-dev, man-db and binutils.
set -euo pipefail
form=$(realpath "$(dirname "$0")/../src/mainwindow/TForm1.ui")
sizes=(16 22 24 32 48 64 128 192 256 512)

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# The value of key in the [Desktop Entry] of a desktop file.
desktop_value()
{
    sed -n "s/^$2=//p" "$1"
}

# The files and links below a root folder, one a line, as paths below its
# usr/, where all of them must be.
files_below()
{
    [ "$(find "$1" -mindepth 1 -maxdepth 1)" = "$1/usr" ] || fail "files outside usr/ in $1"
    (cd "$1/usr" && find . -type f -o -type l | sed 's|^\./||')
}

# Checks the files of abstand below the folder usr, the list files (paths
# below usr, one a line) as installed by the given installer: cmake, or dpkg,
# which adds the changelog, the copyright file and lintian's overrides and
# compresses the manual pages. Prints the version the metainfo releases.
check_tree()
{
    local usr=$1 installer=$2 files=$3
    local id
    id=$(sed -n 's|^share/applications/\([^/]*\)\.desktop$|\1|p' <<<"$files")
    [ -n "$id" ] && [ "$(wc -l <<<"$id")" -eq 1 ] || fail "not one desktop entry: $id"

    local expected man=
    [ "$installer" = cmake ] || man=.gz
    expected=$(
        echo bin/abstand
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        for n in "${sizes[@]}"; do echo "share/icons/hicolor/${n}x$n/apps/$id.png"; done
        echo "share/man/man1/abstand.1$man"
        echo "share/man/en/man1/abstand.1$man"
        if [ "$installer" = dpkg ]; then
            echo share/doc/abstand/copyright
            echo share/doc/abstand/changelog.gz
            echo share/lintian/overrides/abstand
        fi
    )
    diff <(sort <<<"$expected") <(sort <<<"$files") >&2 || fail "installed files differ (< expected, > installed)"
    [ -x "$usr/bin/abstand" ] || fail "bin/abstand is not executable"

    for n in "${sizes[@]}"; do
        local icon=$usr/share/icons/hicolor/${n}x$n/apps/$id.png
        [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
        # The header's first chunk, IHDR, starts with width and height.
        local extent
        extent=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | xargs)
        [ "$extent" = "$n $n" ] || fail "$icon is $extent pixels, in the folder for $n"
    done

    local entry=$usr/share/applications/$id.desktop metainfo=$usr/share/metainfo/$id.metainfo.xml
    local report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry:"$'\n'"$report"
    # Pedantic too, and any hint fails but one: the application id has capitals,
    # as a reverse domain name with the program's name as its last part may.
    report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) \
        && ! grep -Pq '^(?!P: \S+ cid-contains-uppercase-letter )[EWIP]: ' <<<"$report" \
        || fail "appstreamcli validate --pedantic $metainfo:"$'\n'"$report"

    [ "$(desktop_value "$entry" Icon)" = "$id" ] || fail "Icon= is not $id"
    [ -x "$usr/bin/$(desktop_value "$entry" Exec)" ] || fail "Exec= is not the installed program"
    local name
    name=$(desktop_value "$entry" Name)
    grep -q "^Name\[en\]=." "$entry" || fail "no English name"
    grep -q "^Comment=." "$entry" && grep -q "^Comment\[en\]=." "$entry" || fail "no comment in German and English"
    grep -Fq "<property name=\"windowTitle\"><string>$name</string>" "$form" \
        || fail "the window's title in TForm1.ui is not the desktop entry's Name=$name"
    grep -Fq "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -Fq "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
    grep -Fq "<name>$name</name>" "$metainfo" || fail "metainfo name is not $name"
    grep -q '<name xml:lang="en">' "$metainfo" || fail "metainfo has no English name"
    grep -Fq '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
        || fail "metainfo does not name the licence GPL-3.0-or-later"

    local release
    release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
    check_docs "$usr" "$installer" "$entry" "$release"
    echo "$release"
}

# Debian's way with a compressed document: gzip at its best compression (the
# header's XFL 2), storing neither the file's name (FLG without FNAME) nor a
# time, so that the same text packs to the same bytes.
check_gzip()
{
    local header
    read -ra header < <(od -An -tu1 -N10 "$1")
    [ "${header[0]} ${header[1]}" = "31 139" ] || fail "$1 is not gzip"
    [ $((header[3] & 8)) -eq 0 ] || fail "$1 stores a file name"
    [ "${header[*]:4:4}" = "0 0 0 0" ] || fail "$1 stores a time"
    [ "${header[8]}" -eq 2 ] || fail "$1 is not compressed with -9"
}

# The manual pages, and a package's changelog and copyright file, under usr/:
# man finds the German page by default and the English one for LANGUAGE=en,
# each names the program as the desktop entry's comment in its language does
# and formats without a warning; the changelog's release is the metainfo's;
# the copyright file is machine-readable and every licence it points to is on
# the system.
check_docs()
{
    local usr=$1 installer=$2 entry=$3 release=$4
    local doc=$usr/share/doc/abstand man=
    [ "$installer" = cmake ] || man=.gz
    local german=$usr/share/man/man1/abstand.1$man english=$usr/share/man/en/man1/abstand.1$man

    # A MANPATH of the installed tree alone, read as man reads /usr/share/man.
    local found
    found=$(env -u LC_ALL -u LANGUAGE LANG=C.UTF-8 MANPATH="$usr/share/man" man -w abstand)
    [ "$found" = "$german" ] || fail "man abstand finds $found, not the German page"
    found=$(env -u LC_ALL LANG=C.UTF-8 LANGUAGE=en MANPATH="$usr/share/man" man -w abstand)
    [ "$found" = "$english" ] || fail "LANGUAGE=en man abstand finds $found, not the English page"
    local page comment
    for page in "$german:Comment" "$english:Comment\\[en\\]"; do
        comment=$(desktop_value "$entry" "${page##*:}")
        page=${page%:*}
        [ "$(lexgrog "$page" | sed 's/^[^:]*: "\(.*\)"$/\1/')" = "abstand - $comment" ] \
            || fail "$page: its NAME is not \"abstand - $comment\": $(lexgrog "$page")"
        local warnings
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man warns about $page:"$'\n'"$warnings"
    done
    [ "$installer" = dpkg ] || return 0

    local file
    for file in "$german" "$english" "$doc/changelog.gz"; do check_gzip "$file"; done
    local version
    version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
    [ "$version" = "$release" ] || fail "changelog.gz releases $version, the metainfo $release"

    local copyright=$doc/copyright
    [ "$(head -n1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
        || fail "$copyright is not in the machine-readable format"
    grep -q '^License: GPL-3+$' "$copyright" || fail "$copyright names no GPL-3+"
    local licence
    for licence in $(grep -o '/usr/share/common-licenses/[^"]*' "$copyright"); do
        [ -f "$licence" ] || fail "$copyright points to $licence, which is not there"
    done
}

case ${1:-} in
tree)
    build=$(realpath "$2")
    root=$build/installed-tree
    rm -rf "$root"
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    version=$(check_tree "$root/usr" cmake "$(files_below "$root")")
    [ "$version" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
        || fail "metainfo release $version is not the project's version"
    ;;
package | installed)
    if [ "$1" = package ]; then
        deb=$(realpath "$2")
        field()
        {
            dpkg-deb --field "$deb" "$1"
        }
        [ "$(basename "$deb")" = "abstand_$(field Version)_$(dpkg --print-architecture).deb" ] \
            || fail "$(basename "$deb") is not abstand_<version>_<architecture>.deb"
        out=$(mktemp -d)
        trap 'rm -rf "$out"' EXIT
        root=$out/unpacked
        dpkg-deb -x "$deb" "$root"
        files=$(files_below "$root")
    else
        field()
        {
            dpkg-query -W -f="\${$1}" abstand
        }
        [ "$(field db:Status-Status)" = installed ] || fail "abstand is not installed"
        root=
        files=$(dpkg -L abstand | while read -r path; do
            [ -d "$path" ] && [ ! -L "$path" ] && continue
            [ "${path#/usr/}" != "$path" ] || fail "$path is outside /usr/"
            echo "${path#/usr/}"
        done)
    fi
    version=$(field Version)
    [ "$(field Package)" = abstand ] || fail "package name $(field Package)"
    [ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] && [ -n "$(field Description)" ] \
        || fail "no maintainer, section or description"
    # Found by dpkg-shlibdeps from the executable, and the window's font and
    # platform plugin.
    depends=$(field Depends)
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 qt6-qpa-plugins; do
        grep -Fxq "$package" <<<"$names" || fail "Depends lacks $package: $depends"
    done

    usr=$root/usr
    released=$(check_tree "$usr" dpkg "$files")
    [ "$released" = "$version" ] || fail "metainfo release $released is not the package's $version"
    # The facts that debian/control, debian/changelog and debian/copyright each
    # write down for themselves, held to each other and to CMake's.
    maintainer=$(field Maintainer)
    changelog=$(zcat "$usr/share/doc/abstand/changelog.gz")
    changed_by=$(dpkg-parsechangelog -l - -S Maintainer <<<"$changelog")
    [ "$changed_by" = "$maintainer" ] || fail "changelog.gz is signed by $changed_by, not $maintainer"
    # The release's day as the changelog writes it ("Tue, 15 Dec 2026 ..."),
    # in the metainfo and atop both manual pages.
    day=$(date -u -d "$(dpkg-parsechangelog -l - -S Date <<<"$changelog" | cut -d' ' -f2-4)" +%F)
    grep -Fq "<release version=\"$version\" date=\"$day\"/>" "$usr/$(grep '^share/metainfo/' <<<"$files")" \
        || fail "the metainfo does not release $version on $day, the changelog's day"
    for page in "$usr"/share/man/man1/abstand.1.gz "$usr"/share/man/en/man1/abstand.1.gz; do
        zcat "$page" | grep -q "^\.TH ABSTAND 1 \"$day\" \"abstand $version\" " \
            || fail "$page is not dated $day for abstand $version: $(zcat "$page" | grep '^\.TH')"
    done
    contact=$(sed -n 's/^Upstream-Contact: //p' "$usr/share/doc/abstand/copyright")
    [ "$contact" = "$maintainer" ] || fail "the copyright file's contact is $contact, not $maintainer"
    synopsis=$(field Description | sed -n 1p)
    comment=$(desktop_value "$usr/$(grep '^share/applications/' <<<"$files")" 'Comment\[en\]')
    [ "$synopsis" = "$comment" ] || fail "the package's synopsis \"$synopsis\" is not the desktop entry's \"$comment\""

    # Built with dpkg-buildflags' hardening, as a position independent
    # executable, its relocations read-only once bound at start, with the
    # stack protector and the checked functions of _FORTIFY_SOURCE, and
    # stripped of its symbols and the compiler's notes (dh_strip).
    program=$usr/bin/abstand
    readelf -d "$program" | grep -q 'FLAGS_1.*NOW.*PIE' || fail "$program is no PIE bound now"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$program has no RELRO segment"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -Eq ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$program has no fortified functions"
    sections=$(readelf -SW "$program")
    ! grep -Eq ' \.(symtab|comment|debug_info) ' <<<"$sections" || fail "$program is not stripped"

    # The program has no way to end by itself: running until the timeout ends
    # it means it started and did not crash. (The autopkgtest starts the
    # installed one in a test of its own, debian/tests/starts.)
    if [ "$1" = package ]; then
        status=0
        QT_QPA_PLATFORM=offscreen timeout 3 "$program" || status=$?
        [ $status -eq 124 ] || fail "the unpacked program ended with status $status before the timeout"
    fi
    ;;
*)
    sed -n '/^# Checks abstand as/,/^[^#]/{/^#/s/^# \?//p}' "$0" >&2
    exit 2
    ;;
esac
echo "PASS"
