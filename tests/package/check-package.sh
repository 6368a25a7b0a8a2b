#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a throwaway
# root and checks what it holds; lintian must find no error in it.
#   check-package.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" > "$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/larkspur-mail-checker_*_*.deb)
[[ $(basename "$deb") =~ ^larkspur-mail-checker_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] || fail "package name $(basename "$deb")"

root=$scratch/root
dpkg -x "$deb" "$root"
app=$root/usr/lib/larkspur-mail-checker
[ -x "$app/larkspur-mail-checker" ] || fail "the program in /usr/lib/larkspur-mail-checker"
for data in Cartoon_letter.gif donate.htm; do [ -f "$app/$data" ] || fail "data file $data beside the program"; done
for language in de fr es it pt_BR nl pl; do
    [ -s "$app/translations/larkspur-mail-checker_$language.qm" ] || fail "translation $language beside the program"
done
# The packaged program finds them: its help in German.
LANGUAGE=de "$app/larkspur-mail-checker" --help | grep -q "Überwacht ein Larkspur-Webmail-Konto" ||
    fail "the packaged program does not speak German"
[ -L "$root/usr/bin/larkspur-mail-checker" ] || fail "link in /usr/bin"
[ "$(readlink -f "$root/usr/bin/larkspur-mail-checker")" = "$(readlink -f "$app/larkspur-mail-checker")" ] ||
    fail "/usr/bin link points elsewhere: $(readlink "$root/usr/bin/larkspur-mail-checker")"
if ldd "$app/larkspur-mail-checker" | grep -q "not found"; then fail "unresolved libraries"; fi

entry=$root/usr/share/applications/larkspur-mail-checker.desktop
desktop-file-validate "$entry" || fail "desktop entry"
grep -qx 'Exec=larkspur-mail-checker' "$entry" || fail "desktop entry runs the program from PATH"
grep -qx 'Icon=larkspur-mail-checker' "$entry" || fail "desktop entry names the icon"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/larkspur-mail-checker.svg" ] || fail "scalable icon"
[ -f "$root/usr/share/icons/hicolor/64x64/apps/larkspur-mail-checker.png" ] || fail "64x64 icon"

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "AppStream metainfo"
grep -q '<launchable type="desktop-id">larkspur-mail-checker.desktop</launchable>' "$metainfo" ||
    fail "metainfo launches the desktop entry"
grep -q '<summary xml:lang="pl">' "$metainfo" || fail "metainfo summary translated"
grep -q '^Comment\[de\]=' "$entry" || fail "desktop entry comment translated"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6webenginecore6 libqt6webenginecore6-bin libsodium23 libsecret-1-0 qt6-qpa-plugins qt6-wayland fonts-liberation2 xdg-utils; do
    grep -Eq "(^|, )$needed( |,|$)" <<< "$depends" || fail "Depends lacks $needed: $depends"
done

lintian_status=0
lintian --fail-on error "$deb" > "$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v "root privileges" "$scratch/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian finds errors"
echo "package $(basename "$deb") holds what it should"
