#!/bin/bash
# Usage: check_install.sh CHECK BUILD_DIR WORK_DIR WITH_UI CMAKE CPACK
#   layout    install into WORK_DIR/root and check the files and their links
#   desktop   desktop-file-validate on the installed desktop entry
#   metainfo  appstreamcli on the installed metainfo and tree
#   manpage   the manual pages render without warnings, and --help, the
#             English and the Russian page of tavrel-cli name the same options
#   deb       build the Debian packages and check their fields and contents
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

# The files of each package under /usr, as patterns: the desktop entry and the
# metainfo are named by the build's app id. The DESTDIR install holds those of
# every package built.
package_files() {  # PACKAGE
    local p=$1
    echo "bin/$p"
    echo "share/man/man1/$p.1.gz"
    echo "share/man/ru/man1/$p.1.gz"
    echo "share/doc/$p/copyright"
    echo "share/doc/$p/changelog.gz"
    if [[ $p == tavrel-cli ]]; then
        echo "share/bash-completion/completions/tavrel-cli"
    else
        echo "share/icons/hicolor/scalable/apps/tavrel.svg"
        echo "share/applications/*.desktop"
        echo "share/metainfo/*.metainfo.xml"
    fi
}
packages() { echo tavrel-cli; ((with_ui)) && echo tavrel; }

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

    local p f
    for p in $(packages); do
        while read -r f; do
            compgen -G "$usr/$f" >/dev/null || fail "not installed: $prefix/$f"
        done < <(package_files "$p")
    done
    if ! ((with_ui)); then
        # Nothing of the window's package without the window.
        while read -r f; do
            compgen -G "$usr/$f" >/dev/null && fail "installed without the window: $prefix/$f"
        done < <(package_files tavrel)
    fi
    for b in "$usr"/bin/*; do
        [[ -x $b ]] || fail "not executable: $b"
    done
    check_programs_run "$usr/bin"
    # bash-completion loads the file named after the command on first TAB.
    [[ $(bash -c 'source "$1" && complete -p tavrel-cli' _ \
         "$usr/share/bash-completion/completions/tavrel-cli" 2>&1) == "complete -F "*" tavrel-cli" ]] ||
        fail "the installed bash completion does not complete tavrel-cli"

    local desktop meta
    desktop=$(desktop_file)
    meta=$(metainfo_file)
    ((with_ui)) || finish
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
    for page in "$usr"/share/man/man1/*.1.gz "$usr"/share/man/ru/man1/*.1.gz; do
        warnings=$(zcat "$page" | LC_ALL=C.UTF-8 preconv | groff -man -Tutf8 -ww -z 2>&1)
        [[ -z $warnings ]] || fail "groff warns on $page: $warnings"
        if command -v man >/dev/null; then
            warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
            [[ -z $warnings ]] || fail "man -l warns on $page: $warnings"
        fi
    done
    command -v man >/dev/null || echo "note: man is not installed (Debian package man-db); checked with groff only"
    # The Russian pages are not ASCII: without this line man has to guess.
    for page in "$usr"/share/man/ru/man1/*.1.gz; do
        [[ $(zcat "$page" | head -n 1) == '.\" -*- coding: UTF-8 -*-' ]] ||
            fail "$page does not declare its encoding on the first line"
    done

    # PAGE, then the sections it must have, one per line.
    local -a pages=(
        man1/tavrel-cli.1.gz $'NAME\nSYNOPSIS\nDESCRIPTION\nOPTIONS\nEXIT STATUS\nEXAMPLES'
        ru/man1/tavrel-cli.1.gz $'ИМЯ\nОБЗОР\nОПИСАНИЕ\nПАРАМЕТРЫ\nКОД ВЫХОДА\nПРИМЕРЫ'
    )
    local i text section
    for ((i = 0; i < ${#pages[@]}; i += 2)); do
        page=$usr/share/man/${pages[i]}
        text=$(zcat "$page" | LC_ALL=C.UTF-8 preconv | groff -man -Tutf8 -P-cbou 2>/dev/null)
        while read -r section; do
            grep -qx "$section" <<<"$text" || fail "${pages[i]} has no $section section"
        done <<<"${pages[i + 1]}"
    done

    # The options --help names, and both pages, none ahead of the others.
    options() { sed 's/\\-/-/g' | grep -o -- '--[a-z]\+' | sort -u; }
    local help english russian
    help=$("$usr/bin/tavrel-cli" --help | options)
    english=$(zcat "$usr/share/man/man1/tavrel-cli.1.gz" | options)
    russian=$(zcat "$usr/share/man/ru/man1/tavrel-cli.1.gz" | options)
    [[ -n $help ]] || fail "tavrel-cli --help names no options"
    [[ $english == "$help" ]] ||
        fail "--help and tavrel-cli.1 differ in options:"$'\n'"$(diff <(echo "$help") <(echo "$english"))"
    [[ $russian == "$help" ]] ||
        fail "--help and ru/tavrel-cli.1 differ in options:"$'\n'"$(diff <(echo "$help") <(echo "$russian"))"
    finish
}

check_deb() {
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    need file file
    local out=$work/deb
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$out" && "$cpack" --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1 ||
        { cat "$out/cpack.log"; fail "cpack failed"; finish; }
    # One package per program, and no other: the window's only with the window.
    local debs=() p f built
    for p in $(packages); do
        f=$(compgen -G "$out/${p}_*.deb") || fail "cpack made no ${p}_*.deb"
        debs+=("$f")
    done
    built=$(compgen -G "$out/*.deb")
    [[ $(wc -l <<<"$built") == "${#debs[@]}" ]] || fail "cpack made other packages than expected: $built"
    ((failures)) && finish

    local deb package field depends listing pattern
    for deb in "${debs[@]}"; do
        package=$(dpkg-deb -f "$deb" Package)
        echo "built $(basename "$deb")"
        dpkg-deb -f "$deb"
        [[ $(basename "$deb") == "${package}_"* ]] || fail "$(basename "$deb") holds the package $package"
        for field in Package Version Architecture Maintainer Section Depends Description; do
            [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "$package: control field $field is empty"
        done
        depends=$(dpkg-deb -f "$deb" Depends)
        [[ $depends == *libc6* ]] || fail "$package: Depends lacks libc6: $depends"

        # Each file in the package it belongs to, and nowhere else.
        dpkg-deb -x "$deb" "$out/$package" || fail "dpkg-deb -x $package failed"
        while read -r pattern; do
            compgen -G "$out/$package/usr/$pattern" >/dev/null || fail "$package lacks /usr/$pattern"
        done < <(package_files "$package")
        listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's:^\./usr/::')
        while read -r f; do
            while read -r pattern; do
                # shellcheck disable=SC2053
                [[ $f == $pattern ]] && continue 2
            done < <(package_files "$package")
            fail "$package holds a file that is not its own: $f"
        done <<<"$listing"
        dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '^\./usr/' | grep -v '^\./$' &&
            fail "$package puts files outside /usr"
        dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb -x $package failed"
    done

    depends=$(dpkg-deb -f "$out"/tavrel-cli_*.deb Depends)
    # The tool is for machines without a desktop: no Qt, not even its core.
    [[ $depends != *qt* ]] || fail "tavrel-cli depends on Qt: $depends"
    if ((with_ui)); then
        depends=$(dpkg-deb -f "$out"/tavrel_*.deb Depends)
        for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
            [[ $depends == *"$lib"* ]] || fail "tavrel: Depends lacks $lib: $depends"
        done
        [[ $(dpkg-deb -f "$out"/tavrel_*.deb Recommends) == *qt6-translations-l10n* ]] ||
            fail "tavrel does not recommend Qt's translations"
    fi

    # The stripped binaries from the packages must still run.
    check_programs_run "$out/root/usr/bin"

    if command -v lintian >/dev/null; then
        for deb in "${debs[@]}"; do
            # -I shows the hardening tags, which are only informational.
            lintian -I --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 ||
                { cat "$out/lintian.log"; fail "lintian finds errors or warnings in $(basename "$deb")"; }
            # A sanitizer build leaves the hardening flags out on purpose.
            if [ "${TAVREL_HARDENED:-1}" = 1 ]; then
                grep ' hardening-' "$out/lintian.log" && fail "$(basename "$deb") is not built hardened"
            fi
        done
    else
        echo "note: lintian is not installed (Debian package lintian); policy not checked"
    fi

    # apt resolves Depends against what Debian offers, as a user's install
    # would, and both packages go in side by side.
    if command -v apt-get >/dev/null; then
        apt-get install --simulate -q "${debs[@]}" >"$out/apt.log" 2>&1 ||
            { cat "$out/apt.log"; fail "apt-get cannot install the packages together"; }
    fi
    finish
}

case $check in
    layout | desktop | metainfo | manpage | deb) "check_$check" ;;
    *) echo "unknown check $check"; exit 2 ;;
esac
