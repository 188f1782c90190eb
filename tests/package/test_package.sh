#!/usr/bin/env bash
# The Debian package as a school's user gets it: made by CPack from this build, checked, installed
# with apt, started from its menu entry's Exec line in a fresh HOME on an Xvfb display, started
# again (the first opens its settings: a screenshot shows it), ended with --quit and removed.
# Needs root for apt; skips, saying why, where something is missing. Usage: test_package.sh BUILD
set -euo pipefail
build=$(realpath "$1")
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in Xvfb xdotool apt-get dpkg-shlibdeps desktop-file-validate appstreamcli cpack; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
dpkg-query -W -f='${Status}' zorvik 2>/dev/null | grep -q 'ok installed' &&
  skip "zorvik is installed on this machine already; the test leaves it alone"

# Waits for the package database while another apt or dpkg holds it.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }
work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  if dpkg-query -W zorvik >/dev/null 2>&1; then apt_get remove zorvik >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Polls a condition for up to $1 seconds.
within() { local until=$((SECONDS + $1)); shift; until "$@"; do [ $SECONDS -lt $until ] || return 1; sleep 0.2; done; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/zorvik_*.deb)
echo "package: $(basename "$deb"), $(dpkg-deb -f "$deb" Depends)"
apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
entry=/usr/share/applications/org.zorvik.Zorvik.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/org.zorvik.Zorvik.metainfo.xml >/dev/null ||
  fail "appstreamcli validate"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
  ls /usr/share/icons/hicolor/$size/apps/zorvik.* >/dev/null || fail "no $size icon"
done
for file in /usr/share/zorvik/data.000 /usr/share/man/man1/zorvik.1.gz; do [ -f "$file" ] || fail "no $file"; done

# A fresh user: nothing but HOME and the session's runtime folder, started in an unrelated folder.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" "$work/elsewhere" && mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
within 20 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
# The entry's Exec line as the desktop runs it: the program and its arguments, split at spaces.
read -ra exec_line <<<"$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")"
cd "$work/elsewhere"
"${exec_line[@]}" >"$work/first.log" 2>&1 &
first=$!
folder=$HOME/.local/share/zorvik
visible() { xdotool search --all --onlyvisible --pid "$first" --name "$1" >/dev/null 2>&1; }
within 60 test -f "$folder/data.bcs" || { cat "$work/first.log"; fail "no per-user program folder"; }
within 30 visible '^Время$' || fail "the status strip is not shown"
for file in sound/2/begin.mp3 local/spisok.ini; do [ -f "$folder/$file" ] || fail "the folder lacks $file"; done
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the start wrote into the folder it was started in"

visible '^Зорвик 1' && fail "the settings are open before the second start"
timeout 60 "${exec_line[@]}" || fail "the second start did not end by itself"
within 30 visible '^Зорвик 1' || fail "the second start did not open the settings of the first"
kill -0 "$first" || fail "the first instance ended"
if command -v import >/dev/null; then
  sleep 1
  import -window root "$build/package-second-start.png" && echo "screenshot: $build/package-second-start.png"
fi


# The first sound opens the sound module where the package put it (no sound server here: nothing is heard).
grep -q libzorvik-sound "/proc/$first/maps" && fail "the sound module is loaded before the first sound"
timeout 30 zorvik --ring begin || fail "--ring begin"
within 10 grep -q " /usr/lib/.*/zorvik/libzorvik-sound.so$" "/proc/$first/maps" ||
  { cat "$work/first.log"; fail "the first sound did not open the package's sound module"; }

timeout 30 zorvik --quit || fail "--quit"
# Ended by now; until the wait below it is left as a zombie of this script.
case $(ps -o stat= -p "$first" || true) in Z* | "") ;; *) fail "--quit returned while the program runs" ;; esac
wait "$first" || fail "the program ended with an error after --quit"

apt_get remove zorvik >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove"; }
[ ! -e /usr/bin/zorvik ] || fail "/usr/bin/zorvik is still there"
[ -f "$folder/data.bcs" ] || fail "removing the package took the user's settings"
echo "PASS"
