#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks abstand as a desktop receives it:
#   install_check.sh tree <build dir>
#       installs the build, as the package would, into <build dir>/installed-tree
#   install_check.sh package <build dir>|<file.deb>
#       packs the build with CPack (or takes the given package), checks its
#       name and control fields, unpacks it and starts the program from there;
#       a given package must also be hardened and stripped as Debian's are
# Either way the installed files must be exactly those a desktop looks for,
# under one application id, and pass desktop-file-validate and appstreamcli,
# with the manual pages, changelog and copyright file as Debian keeps them.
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

# Checks the tree under usr/ of an installed root; prints the version its
# metainfo releases.
check_tree()
{
    local usr=$1/usr
    [ -d "$usr/share/applications" ] || fail "no share/applications under $usr"
    local entries=("$usr"/share/applications/*.desktop)
    [ ${#entries[@]} -eq 1 ] || fail "not one desktop entry: ${entries[*]}"
    local id
    id=$(basename "${entries[0]}" .desktop)

    local expected actual
    expected=$(
        echo bin/abstand
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        for n in "${sizes[@]}"; do echo "share/icons/hicolor/${n}x$n/apps/$id.png"; done
        echo share/man/man1/abstand.1.gz
        echo share/man/en/man1/abstand.1.gz
        echo share/doc/abstand/copyright
        echo share/doc/abstand/changelog.gz
        echo share/lintian/overrides/abstand
    )
    actual=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||')
    diff <(sort <<<"$expected") <(sort <<<"$actual") >&2 || fail "installed files differ (< expected, > installed)"
    [ -x "$usr/bin/abstand" ] || fail "bin/abstand is not executable"
    [ "$(find "$1" -mindepth 1 -maxdepth 1)" = "$usr" ] || fail "files outside usr/"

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
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) \
        || fail "appstreamcli validate $metainfo:"$'\n'"$report"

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
    check_docs "$usr" "$entry" "$release"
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

# The manual pages, the changelog and the copyright file under usr/: man finds
# the German page by default and the English one for LANGUAGE=en, each names
# the program as the desktop entry's comment in its language does and formats
# without a warning; the changelog's release is the metainfo's; the copyright
# file is machine-readable and every licence it points to is on the system.
check_docs()
{
    local usr=$1 entry=$2 release=$3
    local doc=$usr/share/doc/abstand
    local german=$usr/share/man/man1/abstand.1.gz english=$usr/share/man/en/man1/abstand.1.gz
    local file
    for file in "$german" "$english" "$doc/changelog.gz"; do check_gzip "$file"; done

    # A MANPATH of the unpacked tree alone, read as man reads the installed one.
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
    version=$(check_tree "$root")
    [ "$version" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
        || fail "metainfo release $version is not the project's version"
    ;;
package)
    if [ -d "$2" ]; then
        build=$(realpath "$2")
        out=$build/package-check
        rm -rf "$out"
        (cd "$build" && cpack -G DEB -B "$out" >/dev/null)
        debs=("$out"/*.deb)
        [ ${#debs[@]} -eq 1 ] || fail "cpack made not one package: ${debs[*]}"
        deb=${debs[0]}
    else
        deb=$(realpath "$2")
        out=$(mktemp -d)
        trap 'rm -rf "$out"' EXIT
    fi
    field()
    {
        dpkg-deb --field "$deb" "$1"
    }
    version=$(field Version)
    [ "$(basename "$deb")" = "abstand_${version}_$(dpkg --print-architecture).deb" ] \
        || fail "$(basename "$deb") is not abstand_${version}_<architecture>.deb"
    [ "$(field Package)" = abstand ] || fail "package name $(field Package)"
    [ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] && [ -n "$(field Description)" ] \
        || fail "no maintainer, section or description"
    # Found by dpkg-shlibdeps from the executable, and the window's font.
    depends=$(field Depends)
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 qt6-qpa-plugins; do
        grep -Fxq "$package" <<<"$names" || fail "Depends lacks $package: $depends"
    done

    tree=$out/unpacked
    rm -rf "$tree"
    dpkg-deb -x "$deb" "$tree"
    released=$(check_tree "$tree")
    [ "$released" = "$version" ] || fail "metainfo release $released is not the package's $version"
    changed_by=$(zcat "$tree/usr/share/doc/abstand/changelog.gz" | dpkg-parsechangelog -l - -S Maintainer)
    [ "$changed_by" = "$(field Maintainer)" ] || fail "changelog.gz is signed by $changed_by"

    # The package as built for shipping (scripts/package), not a build tree
    # packed as it is: built with dpkg-buildflags' hardening, as a position
    # independent executable, its relocations read-only once bound at start,
    # with the stack protector and the checked functions of _FORTIFY_SOURCE,
    # and stripped of its symbols and the compiler's notes.
    if [ ! -d "$2" ]; then
        program=$tree/usr/bin/abstand
        readelf -d "$program" | grep -q 'FLAGS_1.*NOW.*PIE' || fail "$program is no PIE bound now"
        readelf -lW "$program" | grep -q GNU_RELRO || fail "$program has no RELRO segment"
        symbols=$(readelf --dyn-syms -W "$program")
        grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
        grep -Eq ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$program has no fortified functions"
        sections=$(readelf -SW "$program")
        ! grep -Eq ' \.(symtab|comment|debug_info) ' <<<"$sections" || fail "$program is not stripped"
    fi
    # The program has no way to end by itself: running until the timeout ends
    # it means it started and did not crash.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$tree/usr/bin/abstand" || status=$?
    [ $status -eq 124 ] || fail "the unpacked program ended with status $status before the timeout"
    ;;
*)
    sed -n '/^# Checks abstand as/,/^[^#]/{/^#/s/^# \?//p}' "$0" >&2
    exit 2
    ;;
esac
echo "PASS"
