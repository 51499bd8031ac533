#!/usr/bin/env bash
# Installing: `cmake --install` puts the executable, the manual page, the
# desktop entry, the icon and the AppStream entry in their places under the
# prefix, and each passes its validator (desktop-file-validate, appstreamcli
# validate --no-net, man --warnings, which must say nothing, and the page
# names every option --help lists). `cpack -G DEB` makes a package whose
# dependencies dpkg-shlibdeps computed; lintian finds no error in it; dpkg
# installs it (into a throwaway root whose package database is this
# machine's, so the dependencies are checked for real) and the installed
# program runs: --version, and a whole demo game on the headless host.
#
# Usage: install_package.sh PATH-TO-KORVANE (its directory is the build directory)
set -u
name=install_package
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}

exe=${1:?usage: install_package.sh PATH-TO-KORVANE}
build=$(cd "$(dirname "$exe")" && pwd)
if grep -q '^KORVANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "$name: skipped: a sanitizer build is not for installing"
    exit 77
fi
for tool in desktop-file-validate appstreamcli lintian man cpack dpkg dpkg-deb dpkg-shlibdeps gzip; do
    command -v "$tool" >/dev/null ||
        fail "'$tool' is not installed (scripts/install-deps.sh installs what the packaging needs)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

# The install rules, under /usr as a package has them.
tree=$work/tree
DESTDIR=$tree cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
id=org.korvane.Korvane
program=$tree/usr/games/korvane
page=$tree/usr/share/man/man6/korvane.6.gz
desktop=$tree/usr/share/applications/$id.desktop
icon=$tree/usr/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$tree/usr/share/metainfo/$id.metainfo.xml
docs=$tree/usr/share/doc/korvane
for file in "$program" "$page" "$desktop" "$icon" "$metainfo" "$docs/copyright" "$docs/script.md"; do
    [ -s "$file" ] || fail "cmake --install put no ${file#"$tree"}"
done

desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ -s "$work/desktop.log" ] && fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx 'Exec=korvane --text-in-window' "$desktop" || fail "the desktop entry does not start korvane with its text pages in the window"
grep -q '<svg' "$icon" || fail "the icon is no SVG"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null >"$work/page.txt"
for option in $("$exe" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" "$work/page.txt" || fail "the manual page does not mention $option"
done
for section in OPTIONS KEYS 'EXIT STATUS' FILES; do
    grep -qx "$section" "$work/page.txt" || fail "the manual page has no $section section"
done
# The format reference the page sends the reader to is installed where it says.
grep -q '/usr/share/doc/korvane/script.md' "$work/page.txt" ||
    fail "the manual page does not name the installed script.md"

# The package.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16; do
    [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^(E|W):' "$work/lintian.log" || tail -n 5 "$work/lintian.log")"

# dpkg -i into a throwaway root that knows this machine's installed packages
# (so that it checks the dependencies), with empty file lists for them.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" || fail "no throwaway root"
touch "$admin/available"
: >"$admin/status"
for package in $(printf '%s\n' "$depends" | tr ',' '\n' | awk '{ print $1 }'); do
    dpkg-query -s "$package" >>"$admin/status" 2>/dev/null || fail "$package is not installed here"
    echo >>"$admin/status"
    touch "$admin/info/$(dpkg-query -W -f='${binary:Package}' "$package").list"
done
force=()
[ "$(id -u)" -eq 0 ] || force=(--force-not-root)
dpkg --root="$root" "${force[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(tail -n 10 "$work/dpkg.log")"
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' korvane)" = "install ok installed" ] ||
    fail "dpkg does not have korvane installed"

installed=$root/usr/games/korvane
[ "$("$installed" --version)" = "$("$exe" --version)" ] || fail "the installed program says $("$installed" --version)"
printf '%s\n' "wait 2100" "key +" "wait 600000" "key x" >"$work/demo.script"
"$installed" --host=headless --frozen-time --no-mouse --script="$work/demo.script" >"$work/demo.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the installed program's demo game ended with status $status, not 1"
grep -q 'Thanks for playing' "$work/demo.out" || fail "the installed program's game did not end with Thanks for playing"
# The window host, a module of its own, is found where it was installed:
# with no display it ends through the game's graphics error, as it does
# from the build.
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy \
    timeout -k 5 20 "$installed" --host=sdl >"$work/window.out" 2>"$work/window.err"
grep -q "Graphics Problem" "$work/window.out" ||
    fail "the installed window host did not run: $(cat "$work/window.err")"
echo "$name: ok ($(basename "$deb"), depends: $depends)"
