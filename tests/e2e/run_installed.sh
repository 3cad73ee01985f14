#!/usr/bin/env bash
# End-to-end test of the installed game, as a player meets it.
#
# Usage: run_installed.sh BUILD_DIR
#
# Installs the build into a fresh prefix, checks the desktop entry and the
# metainfo with their validators, then starts the game the way a desktop menu
# does: the Exec line of the installed desktop entry, run from the home
# folder of a player who has never played (a fresh HOME, no XDG variables),
# under a virtual X display with a window manager. In the control panel the
# Manual and Website buttons must hand the installed manual's address to the
# player's browser (a stand-in that notes it down); then it passes the
# control panel, plays a few seconds, goes back with Esc and quits from the panel.
# Then the three save files must be in ~/.local/share/fizzant (beside the
# game's lock file), and nothing else may have been written: not in the home
# folder, the folder it started in, or the installation.
set -Eeuo pipefail
trap 'echo "installed: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-installed.XXXXXX")
tag=installed
# shellcheck source=x_session.sh
. "$(dirname "$0")/x_session.sh"

#-----------------------------------------------------------------------------
# Install and validate
#-----------------------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for f in games/fizzant games/fizzant-tool share/games/fizzant/manual/index.html share/man/man6/fizzant.6.gz; do
    [ -s "$prefix/$f" ] || fail "$f was not installed"
done
ls "$prefix"/share/games/fizzant/songs/*.mid >/dev/null || fail "no songs were installed"
for size in 16 32 48 64 128 256; do
    icon=$(ls "$prefix/share/icons/hicolor/${size}x${size}/apps/"*.png) || fail "no icon at $size pixels"
    identify -format '%wx%h' "$icon" | grep -qx "${size}x${size}" || fail "the $size-pixel icon is $(identify -format '%wx%h' "$icon")"
done
desktop=$(ls "$prefix"/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# Pedantic, and no warning: only the hint that the id has capitals (it is the
# window's class and app id too) may remain.
appstreamcli validate --pedantic --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
if grep -E '^[EWI]: |^P: ' "$work/appstream.log" | grep -v 'cid-contains-uppercase-letter' | grep -q .; then
    cat "$work/appstream.log" >&2
    fail "appstreamcli validate --pedantic has more to say"
fi
# The screenshot is there with its address, and not at all without one.
shot_url=$(sed -n 's/^FIZZANT_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")
if [ -z "$shot_url" ]; then
    ! grep -q '<screenshot' "$prefix"/share/metainfo/*.metainfo.xml || fail "the metainfo has a screenshot without an address"
else
    grep -qF "<image>$shot_url</image>" "$prefix"/share/metainfo/*.metainfo.xml || fail "the metainfo lacks the screenshot $shot_url"
fi
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry's categories"
# Docks group the running game (its window class) with this entry.
grep -qx "StartupWMClass=$(basename "$desktop" .desktop)" "$desktop" || fail "the desktop entry's StartupWMClass"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$(basename "$desktop" .desktop)" = "$icon_name" ] || fail "the icon is not named after the entry"
"$prefix/games/fizzant" --version | grep -q '^fizzant [0-9]' || fail "--version"
find "$prefix" -printf '%P %s\n' | sort >"$work/prefix.before"
log "installed and validated"

#-----------------------------------------------------------------------------
# Display, window manager, a player who never played
#-----------------------------------------------------------------------------
start_display 1280x1024

home="$work/home"
mkdir -p "$home/.local/share/applications" "$home/.config"
# The player's browser, for the Manual and Website buttons: it only writes
# down what it is asked to open.
cat >"$work/browser" <<BROWSER
#!/bin/sh
echo "\$1" >>"$work/opened"
BROWSER
chmod +x "$work/browser"
: >"$work/opened"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=text/html;x-scheme-handler/file;\n' \
    "$work/browser" >"$home/.local/share/applications/recorder.desktop"
printf '[Default Applications]\ntext/html=recorder.desktop\nx-scheme-handler/file=recorder.desktop\n' \
    >"$home/.config/mimeapps.list"
(cd "$home" && find . -mindepth 1 \( -type f -o -type l \) | sort) >"$work/home.before"
# The Exec line as a menu would run it (field codes dropped), in HOME, with
# only what a desktop session would give it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUdDnNickvm]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
log "Exec=$exec_line"
(cd "$home" && exec env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin USER="${USER:-player}" \
    SDL_AUDIODRIVER=dummy sh -c "exec $exec_line") >"$work/game.log" 2>&1 &
game_pid=$!

#-----------------------------------------------------------------------------
# Play
#-----------------------------------------------------------------------------
wait_for 90 "the control panel" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
# Manual, then Website (whose address is the manual too unless the build set one).
manual_url="file://$prefix/share/games/fizzant/manual/index.html"
for button in "Manual 499 316" "Website 309 272"; do
    read -r name x y <<<"$button"
    before=$(wc -l <"$work/opened")
    panel=$(panel_window)
    xdotool mousemove --window "$panel" "$x" "$y"
    sleep 0.3
    xdotool click 1
    wait_for 30 "the browser to be asked by $name" sh -c "[ \$(wc -l <'$work/opened') -gt $before ]"
    log "$name opens $(tail -n1 "$work/opened")"
done
# The desktop's opener may hand a local file's address on as its path.
opened=$(sed -n 1p "$work/opened")
[ "$opened" = "$manual_url" ] || [ "file://$opened" = "$manual_url" ] || fail "Manual opened $opened, not $manual_url"
[ -n "$(sed -n 2p "$work/opened")" ] || fail "Website opened nothing"
click_panel Play 82 360
wait_for 90 "the game window" sh -c 'xdotool search --name "^Fizzant V2.5$" 2>/dev/null | grep -q .'
win=$(xdotool search --name "^Fizzant V2.5$" | head -n1)
timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus "$win" || true
read -r cx cy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
for i in $(seq 0 19); do
    xdotool mousemove $((cx + 100 + (i * 37) % 600)) $((cy + 300 + (i * 53) % 350))
    [ $((i % 4)) = 0 ] && xdotool click 1
    sleep 0.25
done
alive
log "played"
xdotool key --clearmodifiers Escape
wait_for 60 "the control panel after Esc" sh -c "xdotool search --name '$panel_title' 2>/dev/null | grep -q ."
click_panel Quit 524 360
deadline=$((SECONDS + 60))
while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the game did not end after Quit"
    sleep 0.2
done
wait "$game_pid" || fail "the game ended with status $?"
game_pid=""

#-----------------------------------------------------------------------------
# The files: the three saves in the data folder, nothing anywhere else
#-----------------------------------------------------------------------------
data="$home/.local/share/fizzant"
for f in RULES.SAV PREFS.SAV GAME.SAV; do
    [ -s "$data/$f" ] || fail "$f is not in ~/.local/share/fizzant"
done
written=$(cd "$home" && find . -mindepth 1 \( -type f -o -type l \) | sort | comm -13 "$work/home.before" -)
outside=$(grep -v '^\./\.local/share/fizzant/' <<<"$written" || true)
[ -z "$outside" ] || fail "the game wrote outside its data folder: $outside"
# In the data folder: the three files, the recording of the game played, and
# the lock that keeps a second copy of the game off them; no temporary left behind.
inside=$(sed 's|^\./\.local/share/fizzant/||' <<<"$written" | grep -vx '.fizzant.lock' || true)
expected=$(printf '%s\n' GAME.SAV PREFS.SAV RULES.SAV replays/game-000001.fzr)
[ "$inside" = "$expected" ] || fail "the data folder holds more than the three files and the game's replay: $inside"
find "$prefix" -printf '%P %s\n' | sort >"$work/prefix.after"
cmp -s "$work/prefix.before" "$work/prefix.after" || fail "the game changed its installation"
log "the three files are in ~/.local/share/fizzant and nothing else was written"
log "passed"
