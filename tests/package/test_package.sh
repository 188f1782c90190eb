#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as a school gets them: built from this tree with dpkg-buildpackage into
# BUILD/package and checked by scripts/package (lintian, hardening-check, the entry's and
# metainfo's validators), installed with apt. The program is started from its menu entry's Exec line in a fresh HOME on an Xvfb
# display, started again (the first opens its settings: a screenshot shows it) and ended with
# --quit. The school server is set up from its package on 127.0.0.1 (zorvik-school-setup
# --no-start, then nginx with the site and the greeting service as its unit runs it), and the
# program, switched to server mode, takes the school's schemes from it. Both packages are purged,
# and nothing but the user's folder may remain. Needs root for apt; skips, saying why, where
# something is missing. Usage: test_package.sh BUILD
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in Xvfb xdotool apt-get dpkg-buildpackage lintian hardening-check nginx sqlite3 setpriv ss; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
for package in zorvik zorvik-school-server; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' &&
    skip "$package is installed on this machine already; the test leaves it alone"
done
[ -e /etc/zorvik ] || [ -e /etc/nginx/sites-enabled/zorvik-school ] || getent passwd zorvik-greeting >/dev/null &&
  skip "a school server is set up on this machine already; the test leaves it alone"

# Waits for the package database while another apt or dpkg holds it.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }
work=$(mktemp -d)
# nginx's user must reach the school folder.
school=$(mktemp -d)
chmod 755 "$school"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if dpkg-query -W zorvik zorvik-school-server >/dev/null 2>&1; then
    apt_get purge zorvik zorvik-school-server >/dev/null 2>&1 || true
  fi
  rm -rf "$work" "$school"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Polls a condition for up to $1 seconds.
within() { local until=$((SECONDS + $1)); shift; until "$@"; do [ $SECONDS -lt $until ] || return 1; sleep 0.2; done; }
# What a package could leave behind: files and folders outside the places that change anyway, users, groups.
# One sorted list, as comm needs it to name what differs.
system_state() {
  {
    find /etc /usr /var/lib /opt /srv -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt \) -prune -o -print
    getent passwd | cut -d: -f1 | sed 's/^/user /'
    getent group | cut -d: -f1 | sed 's/^/group /'
  } | sort
}
listening() { ss -Hltn "sport = :$1" | grep -q .; }
# A free TCP port on 127.0.0.1 (nothing else listens during this test).
free_port() {
  local port
  while port=$((20000 + RANDOM % 20000)); listening "$port"; do :; done
  echo "$port"
}

# Without the package build's own run of the logic tests: scripts/test has just run them, built
# with the sanitizers; scripts/package run by hand runs them in the package build.
debs=$build/package
DEB_BUILD_OPTIONS=nocheck "$source/scripts/package" "$debs" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "scripts/package"; }
for deb in "$debs"/*.deb; do echo "package: $(basename "$deb"), $(dpkg-deb -f "$deb" Depends)"; done
system_state >"$work/before"
apt_get install --no-install-recommends "$debs"/zorvik_*.deb "$debs"/zorvik-school-server_*.deb \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
entry=/usr/share/applications/org.zorvik.zorvik.desktop
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
  ls /usr/share/icons/hicolor/$size/apps/zorvik.* >/dev/null || fail "no $size icon"
done
for file in "$entry" /usr/share/metainfo/org.zorvik.zorvik.metainfo.xml /usr/share/zorvik/data.000 \
  /usr/share/man/man1/zorvik.1.gz /usr/share/man/ru/man1/zorvik.1.gz /usr/share/doc/zorvik/copyright; do
  [ -f "$file" ] || fail "no $file"
done
getent passwd zorvik-greeting >/dev/null || fail "the server package made no user zorvik-greeting"

# A fresh user: nothing but HOME and the session's runtime folder, started in an unrelated folder.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" "$work/elsewhere" && mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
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

# The sound check a second after the start opens the sound module where the package put it, and a
# sound plays through it (no sound server here: nothing is heard).
within 10 grep -q " /usr/lib/.*/zorvik/libzorvik-sound.so$" "/proc/$first/maps" ||
  { cat "$work/first.log"; fail "the sound check did not open the package's sound module"; }
timeout 30 zorvik --ring begin || fail "--ring begin"

# Ends the instance started as $1 with --quit, and checks that it has ended when the command returns.
quit() {
  timeout 30 zorvik --quit || fail "--quit"
  # Ended by now; until the wait below it is left as a zombie of this script.
  case $(ps -o stat= -p "$1" || true) in Z* | "") ;; *) fail "--quit returned while the program runs" ;; esac
  wait "$1" || fail "the program ended with an error after --quit"
}
quit "$first"

# The school server from its package, on 127.0.0.1: the site and the settings by zorvik-school-setup,
# nginx with just that site, and the greeting service as its unit runs it.
cp -r "$source/tools/school_server/sample/zvonok" "$school/"
chmod -R a+rX "$school"
http_port=$(free_port)
greeting_port=$(free_port)
echo "school password" | zorvik-school-setup --no-start --folder "$school" --port "$http_port" --listen 127.0.0.1 \
  --greeting-port "$greeting_port" --charset windows-1251 --login zavuch >"$work/setup.log" 2>&1 ||
  { cat "$work/setup.log"; fail "zorvik-school-setup"; }
cat >"$work/nginx.conf" <<CONF
daemon off;
user www-data;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { }
http {
    access_log $work/nginx-access.log;
    include /etc/nginx/sites-enabled/zorvik-school;
}
CONF
nginx -c "$work/nginx.conf" -e "$work/nginx-error.log" &
pids+=($!)
unit=/lib/systemd/system/zorvik-greeting.service
read -ra greeting <<<"$(sed -n 's/^ExecStart=//p' "$unit")"
setpriv --reuid="$(sed -n 's/^User=//p' "$unit")" --regid="$(sed -n 's/^Group=//p' "$unit")" --clear-groups \
  "${greeting[@]}" >"$work/greeting.log" 2>&1 &
pids+=($!)
within 20 listening "$greeting_port" || { cat "$work/greeting.log"; fail "the greeting service did not start"; }

# A classroom in server mode: the server's address and greeting port, the server's schemes.
sqlite3 "$folder/data.bcs" "UPDATE Setting SET set_1 = '127.0.0.1' WHERE id = 3;
  UPDATE Setting SET set_1 = '$greeting_port' WHERE id = 4; UPDATE Setting SET set_1 = '0' WHERE id = 7;"
"${exec_line[@]}" >"$work/server-mode.log" 2>&1 &
classroom=$!
for scheme in spisok.ini "Обычный день.ini" "Сокращённый день.ini"; do
  within 60 test -s "$folder/server/$scheme" ||
    { cat "$work/server-mode.log" "$work/nginx-error.log"; fail "the classroom did not take $scheme from the server"; }
done
grep -q "zavuch .*GET /zvonok/spisok.ini HTTP/1.1\" 200" "$work/nginx-access.log" || fail "nginx did not serve the list"
quit "$classroom"
# The purge removes the service's user, which no process may still run as.
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait "${pids[@]}" 2>/dev/null || true

apt_get purge zorvik zorvik-school-server >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
[ -f "$folder/data.bcs" ] || fail "removing the package took the user's settings"
system_state >"$work/after"
left=$(comm -13 "$work/before" "$work/after")
[ -z "$left" ] || fail "the purge left behind: $left"
echo "PASS"
