#!/usr/bin/env bash
# fizzant-tool and the files it is pointed at:
# - render --out and assets --out write through a temporary of their own, so
#   a planted NAME.tmp link is never written through, and refuse a name that
#   is a link, a FIFO or a folder, leaving it and what it points to as they were;
# - inspect and resave of a damaged file end with status 1 and name the file
#   as given; resave onto the damaged file itself keeps it as FILE.bak first,
#   unless --no-backup; a sound file gives status 0;
# - simulate refuses an --input or --trace that is a FIFO or a device, at once,
#   and bad counts are told briefly.
# Usage: files.sh path/to/fizzant-tool path/to/fuzz/corpus
set -euo pipefail
tool=$(realpath "$1")
corpus=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-tool-files.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "tool files: FAIL: $*" >&2; exit 1; }

# run STATUS NAME COMMAND...: the tool must end within 20 s with STATUS.
run() {
    local want=$1 name=$2
    shift 2
    status=0
    timeout 20 "$tool" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" = "$want" ] || fail "$name: status $status, not $want ($(cat "$work/err"))"
}
said() { grep -qF -- "$1" "$work/err" || fail "$2: did not say \"$1\": $(cat "$work/err")"; }

#--- output paths
printf 'victim' >victim
ln -s "$work/victim" y.bmp.tmp
run 0 "a planted NAME.tmp link" render --out y.bmp --steps 0
[ "$(cat victim)" = victim ] || fail "render wrote through y.bmp.tmp"
[ -f y.bmp ] && [ ! -L y.bmp ] || fail "render did not write y.bmp"
[ -z "$(ls -A | grep -v -e '^victim$' -e '^y.bmp' -e '^out$' -e '^err$')" ] || fail "render left $(ls -A)"

mkfifo fifo
mkdir folder
ln -s "$work/victim" link.bmp
for name in link.bmp fifo folder; do
    run 2 "render --out $name" render --out "$name" --steps 0
    said "not a file to write over" "render --out $name"
done
[ -L link.bmp ] && [ -p fifo ] && [ -d folder ] && [ "$(cat victim)" = victim ] || fail "an --out name was replaced"

mkdir assets
ln -s "$work/victim" assets/274.bmp
run 2 "assets --out with a link in it" assets --out assets
said "274.bmp is a symbolic link" "assets --out"
[ "$(cat victim)" = victim ] || fail "assets wrote through a link"

#--- damaged input
cut_short() { head -c "-$2" "$1" >"$3"; }
for seed in rules_sav/builtins_and_player prefs_sav/current gamesave/mid_round; do
    name=$(basename "$seed").sav
    cut_short "$corpus/$seed" 9 "$name"
    cp "$name" original
    run 1 "inspect of a damaged $seed" inspect "$name"
    said "$name is damaged" "inspect $seed"
    grep -q '"damaged": true' out || fail "inspect $seed: no \"damaged\" key"
    run 1 "resave of a damaged $seed elsewhere" resave "$name" other.sav
    cmp -s original "$name" && [ ! -e "$name.bak" ] || fail "resave $seed elsewhere touched the input"
    run 1 "resave of a damaged $seed onto itself" resave "$name" "$name"
    said "kept as $name.bak" "resave $seed onto itself"
    cmp -s original "$name.bak" || fail "resave $seed onto itself: the original was not kept"
    cmp -s other.sav "$name" || fail "resave $seed onto itself wrote something else than elsewhere"
    cp original "$name"
    run 1 "resave --no-backup of a damaged $seed" resave --no-backup "$name" "$name"
    [ ! -e "$name.bak.1" ] || fail "resave --no-backup kept a backup"
    rm -f "$name"* other.sav original
    run 0 "inspect of a sound $seed" inspect "$corpus/$seed"
    run 0 "resave of a sound $seed" resave "$corpus/$seed" sound.sav
done

#--- simulate's own files
head -c 100 /dev/zero >zeros
run 2 "--input FIFO" simulate --input fifo --steps 3
said "it is a FIFO" "--input FIFO"
run 2 "--input device" simulate --input /dev/zero --steps 3
said "it is a device" "--input /dev/zero"
run 2 "--trace FIFO" simulate --trace fifo --steps 3
said "it is a FIFO" "--trace FIFO"
run 2 "--trace link" simulate --trace link.bmp --steps 3
[ "$(cat victim)" = victim ] || fail "--trace wrote through a link"
for command in simulate render; do
    run 2 "--steps -1" "$command" --steps -1
    [ "$(wc -c <"$work/err")" -lt 200 ] || fail "$command --steps -1 said too much: $(head -c 300 "$work/err")"
    said "not 0 or more" "$command --steps -1"
done
echo "passed"
