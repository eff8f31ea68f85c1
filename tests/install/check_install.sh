#!/bin/bash
# Usage: check_install.sh CHECK BUILD_DIR WORK_DIR WITH_UI CMAKE CPACK
#   layout    install into WORK_DIR/root and check the files and their links
#   desktop   desktop-file-validate on the installed desktop entry
#   metainfo  appstreamcli on the installed metainfo and tree
#   manpage   the manual page renders without warnings and covers --help
#   deb       build the Debian package and check its fields and contents
# Exit 77 means the tool a check needs is missing.
set -u
check=$1 build=$2 work=$3 with_ui=$4 cmake=$5 cpack=$6
root=$work/root
prefix=/usr
usr=$root$prefix
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (Debian package $2)"; }
finish() {
    if ((failures)); then echo "$failures check(s) failed"; exit 1; fi
    echo "all checks passed"; exit 0
}

# The files that both the DESTDIR install and the package must hold.
expected_files() {
    echo "bin/tavrel-cli"
    echo "share/man/man1/tavrel-cli.1.gz"
    echo "share/doc/tavrel/copyright"
    echo "share/doc/tavrel/changelog.gz"
    if ((with_ui)); then
        echo "bin/tavrel"
        echo "share/man/man1/tavrel.1.gz"
        echo "share/icons/hicolor/scalable/apps/tavrel.svg"
    fi
}

desktop_file() { ls "$usr"/share/applications/*.desktop 2>/dev/null; }
metainfo_file() { ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null; }
desktop_key() { sed -n "s/^$1=//p" "$2" | head -n 1; }

# A table the engine is known to give, so that a broken installed binary shows.
expected_table=$'№  *A *B F\n1) 0  0  1\n2) 0  1  1\n3) 1  0  0\n4) 1  1  1'

check_programs_run() {  # BIN_DIR
    local got status
    got=$("$1/tavrel-cli" '*A -> *B') || fail "installed tavrel-cli exited with $?"
    [[ $got == "$expected_table" ]] || fail "installed tavrel-cli printed: $got"
    if ((with_ui)); then
        # Still up when timeout ends it: the window found its libraries and plugins.
        QT_QPA_PLATFORM=offscreen timeout 2 "$1/tavrel" >"$work/tavrel-$check.log" 2>&1
        status=$?
        ((status == 124)) || { cat "$work/tavrel-$check.log"; fail "installed tavrel stopped with $status"; }
    fi
}

check_layout() {
    # Only this check's own directory: install.deb may be running beside it.
    rm -rf "$root"
    mkdir -p "$root"
    DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$work/install-$check.log" 2>&1 ||
        { cat "$work/install-$check.log"; fail "cmake --install failed"; finish; }

    while read -r f; do
        [[ -f $usr/$f ]] || fail "not installed: $prefix/$f"
    done < <(expected_files)
    for b in "$usr"/bin/*; do
        [[ -x $b ]] || fail "not executable: $b"
    done
    check_programs_run "$usr/bin"

    local desktop meta
    desktop=$(desktop_file)
    meta=$(metainfo_file)
    if ! ((with_ui)); then
        # A menu entry without its program would be a dead icon.
        [[ -z $desktop && -z $meta ]] || fail "desktop files installed without the window: $desktop $meta"
        finish
    fi
    [[ $(wc -w <<<"$desktop") == 1 ]] || fail "expected one desktop entry, found: '$desktop'"
    [[ $(wc -w <<<"$meta") == 1 ]] || fail "expected one metainfo file, found: '$meta'"
    [[ -f $desktop && -f $meta ]] || finish

    local exec icon id
    exec=$(desktop_key Exec "$desktop")
    [[ -x $usr/bin/${exec%% *} ]] || fail "Exec=$exec names no installed program"
    icon=$(desktop_key Icon "$desktop")
    compgen -G "$usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
        fail "Icon=$icon is not in the hicolor theme"
    for key in Name Comment 'Comment\[ru\]' 'GenericName\[ru\]'; do
        [[ -n $(desktop_key "$key" "$desktop") ]] || fail "desktop entry has no $key"
    done
    [[ ";$(desktop_key Categories "$desktop")" == *";Education;"* ]] ||
        fail "desktop entry is not in the Education category"

    # The software centre joins metainfo and menu entry by these names.
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$meta")
    [[ $(basename "$meta") == "$id.metainfo.xml" ]] || fail "metainfo file name does not match its id $id"
    grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$meta" ||
        fail "metainfo does not launch $(basename "$desktop")"
    grep -q "<icon type=\"stock\">$icon</icon>" "$meta" || fail "metainfo names another icon than $icon"
    grep -q '<summary xml:lang="ru">' "$meta" || fail "metainfo has no Russian summary"
    finish
}

check_desktop() {
    need desktop-file-validate desktop-file-utils
    ((with_ui)) || skip "built without the window: no desktop entry"
    local desktop
    desktop=$(desktop_file)
    # It prints hints too, which are fine; errors and warnings are not.
    local out
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    grep -E 'error|warning' <<<"$out" && fail "desktop-file-validate complained"
    finish
}

check_metainfo() {
    need appstreamcli appstream
    ((with_ui)) || skip "built without the window: no metainfo"
    appstreamcli validate --no-net --explain "$(metainfo_file)" || fail "appstreamcli validate failed"
    # validate-tree also finds the desktop entry that the metainfo launches.
    appstreamcli validate-tree --no-net "$root$prefix" || fail "appstreamcli validate-tree failed"
    finish
}

check_manpage() {
    need groff groff-base
    local page warnings
    for page in "$usr"/share/man/man1/*.1.gz; do
        warnings=$(zcat "$page" | LC_ALL=C.UTF-8 preconv | groff -man -Tutf8 -ww -z 2>&1)
        [[ -z $warnings ]] || fail "groff warns on $(basename "$page"): $warnings"
        if command -v man >/dev/null; then
            warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
            [[ -z $warnings ]] || fail "man -l warns on $(basename "$page"): $warnings"
        fi
    done
    command -v man >/dev/null || echo "note: man is not installed (Debian package man-db); checked with groff only"

    local text section usage opt
    text=$(zcat "$usr/share/man/man1/tavrel-cli.1.gz" | LC_ALL=C.UTF-8 preconv |
           groff -man -Tutf8 -P-cbou 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES; do
        grep -q "^$section\$" <<<"$text" || fail "tavrel-cli.1 has no $section section"
    done
    # Every option the program announces must be in the page.
    usage=$("$usr/bin/tavrel-cli" --help | head -n 1)
    for opt in $(grep -o '\[-[^]]*\]' <<<"$usage" | tr -d '[]'); do
        grep -qF -- "$opt" <<<"$text" || fail "tavrel-cli.1 does not document $opt"
    done
    finish
}

check_deb() {
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    need file file
    local out=$work/deb deb
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$out" && "$cpack" --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1 ||
        { cat "$out/cpack.log"; fail "cpack failed"; finish; }
    deb=$(ls "$out"/tavrel_*.deb 2>/dev/null)
    [[ $(wc -w <<<"$deb") == 1 && -f $deb ]] || { fail "expected one tavrel_*.deb, found '$deb'"; finish; }
    echo "built $(basename "$deb")"
    dpkg-deb -f "$deb"

    local field
    for field in Package Version Architecture Maintainer Section Depends Description; do
        [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "control field $field is empty"
    done
    [[ $(dpkg-deb -f "$deb" Package) == tavrel ]] || fail "package is not named tavrel"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libc6* ]] || fail "Depends lacks libc6: $depends"
    if ((with_ui)); then
        for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
            [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
        done
    fi

    local listing
    listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    while read -r f; do
        grep -qx "./usr/$f" <<<"$listing" || fail "package lacks /usr/$f"
    done < <(expected_files)
    if ((with_ui)); then
        grep -q '^\./usr/share/applications/.*\.desktop$' <<<"$listing" || fail "package lacks the desktop entry"
        grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$listing" || fail "package lacks the metainfo"
    fi
    grep -v '^\./usr/' <<<"$listing" | grep -v '^\./$' && fail "package puts files outside /usr"

    # The stripped binaries from the package must still run.
    dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb -x failed"
    check_programs_run "$out/root/usr/bin"

    if command -v lintian >/dev/null; then
        lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings"
    else
        echo "note: lintian is not installed (Debian package lintian); policy not checked"
    fi

    # apt resolves Depends against what Debian offers, as a user's install would.
    if command -v apt-get >/dev/null; then
        apt-get install --simulate -q "$deb" >"$out/apt.log" 2>&1 ||
            { cat "$out/apt.log"; fail "apt-get cannot install the package"; }
    fi
    finish
}

case $check in
    layout | desktop | metainfo | manpage | deb) "check_$check" ;;
    *) echo "unknown check $check"; exit 2 ;;
esac
