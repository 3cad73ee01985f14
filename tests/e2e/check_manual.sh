#!/usr/bin/env bash
# The built manual in headless Chromium.
#
# Usage: check_manual.sh MANUAL_DIR MANUALART OUT_DIR
#
# Every page is linked from the top of the front page and has the same links
# there. Every page is plain HTML and CSS: no script, nothing from outside.
# Every picture a page refers to exists, and in the browser every one of them
# has loaded (no broken image). Every creature the game knows (fizzant-manualart
# codes) has its card on the creatures page, with its picture loaded. The
# front page is kept as OUT_DIR/manual-front.png for whoever wants to look.
#
# The browser loads the pages into frames of a page of the test's own, whose
# script reads the frames' pictures (the manual itself has no script); that
# needs file pages to see each other (--allow-file-access-from-files).
set -Eeuo pipefail
trap 'echo "manual: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

manual=$(realpath "$1")
manualart=$2
out=$(realpath -m "$3")
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/fizzant-manual.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "manual: FAIL: $*" >&2; exit 1; }
log() { echo "manual: $*" >&2; }

command -v chromium >/dev/null || fail "chromium is not installed (tools/install-deps.sh --test)"
# The pages are those the front page links to at its top; every page has the
# same links, with itself marked as the one shown.
[ -s "$manual/index.html" ] || fail "index.html is missing"
links() { sed -n '/<nav class="pages">/,/<\/nav>/p' "$1" | grep -o '<a href="[^"]*"' | sed 's/^<a href="//; s/"$//'; }
mapfile -t pages < <(links "$manual/index.html")
[ "${#pages[@]}" -gt 0 ] || fail "index.html links to no page"
for page in "${pages[@]}"; do
    [ -s "$manual/$page" ] || fail "$page is missing"
    [ "$(links "$manual/$page")" = "$(links "$manual/index.html")" ] || fail "$page links to other pages"
    [ "$(grep -o '<a href="[^"]*" class="here"' "$manual/$page")" = "<a href=\"$page\" class=\"here\"" ] ||
        fail "$page is not the one marked among its links"
done
for file in "$manual"/*.html; do
    printf '%s\n' "${pages[@]}" | grep -qxF "$(basename "$file")" || fail "$(basename "$file") is linked from no page"
done

# The files themselves: no script, no outside address, every picture there.
for page in "${pages[@]}"; do
    file="$manual/$page"
    [ -s "$file" ] || fail "$page is missing"
    ! grep -qi '<script' "$file" || fail "$page has a script"
    ! grep -Eqi '(src|href)="(https?:)?//' "$file" || fail "$page refers to something outside"
    ! grep -Eqi 'url\(' "$file" || fail "$page loads something through CSS"
    while read -r src; do
        [ -s "$manual/$src" ] || fail "$page refers to $src, which is not there"
        # A browser shows the top of a PNG cut short: the file must end with its IEND chunk.
        case "$src" in
            *.png) [ "$(tail -c 12 "$manual/$src" | od -An -c -j4 -N4 | tr -d ' ')" = IEND ] ||
                       fail "$src is cut short" ;;
        esac
    done < <(grep -o 'src="[^"]*"' "$file" | sed 's/^src="//; s/"$//')
done
! grep -Eqi 'url\(|@import' "$manual/manual.css" || fail "the style sheet loads something"

# The browser's view: every picture of every page loaded, every creature shown.
chromium_run() {
    timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-extensions \
        --user-data-dir="$work/profile" --hide-scrollbars "$@" 2>>"$work/chromium.log"
}
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><pre id="report"></pre>'
    for page in "${pages[@]}"; do
        echo "<iframe style=\"width:1280px;height:900px\" src=\"file://$manual/$page\"></iframe>"
    done
    cat <<'SCRIPT'
<script>
window.addEventListener('load', () => {
  const loaded = (img) => img.complete && img.naturalWidth > 0 && img.naturalHeight > 0;
  const lines = [];
  for (const frame of document.querySelectorAll('iframe')) {
    const doc = frame.contentDocument;
    if (!doc) { lines.push('NOFRAME ' + frame.src); continue; }
    const page = frame.src.split('/').pop();
    for (const img of doc.images) {
      lines.push((loaded(img) ? 'LOADED ' : 'BROKEN ') + page + ' ' + img.getAttribute('src'));
    }
    for (const card of doc.querySelectorAll('[data-creature]')) {
      const img = card.querySelector('img');
      lines.push((img && loaded(img) ? 'CREATURE ' : 'CREATURE-BROKEN ') + card.getAttribute('data-creature'));
    }
  }
  document.getElementById('report').textContent = '\n' + lines.join('\n') + '\nEND\n';
});
</script></body></html>
SCRIPT
} >"$work/check.html"
chromium_run --allow-file-access-from-files --virtual-time-budget=20000 --dump-dom "file://$work/check.html" \
    >"$work/dom.html" || fail "chromium could not load the manual"
grep -q '^END$' "$work/dom.html" || { sed 's/^/manual: chromium: /' "$work/chromium.log" >&2; fail "no report from the browser"; }
! grep -q '^NOFRAME' "$work/dom.html" || fail "a page could not be read: $(grep '^NOFRAME' "$work/dom.html")"
if grep -q '^BROKEN' "$work/dom.html"; then
    grep '^BROKEN' "$work/dom.html" | sed 's/^/manual: /' >&2
    fail "broken pictures"
fi
loaded=$(grep -c '^LOADED' "$work/dom.html" || true)
[ "$loaded" -gt 0 ] || fail "no picture loaded at all"
log "$loaded pictures loaded on ${#pages[@]} pages"

codes=$("$manualart" codes)
[ -n "$codes" ] || fail "the game knows no creatures"
for code in $codes; do
    grep -qx "CREATURE $code" "$work/dom.html" || fail "creature $code is not in the manual with its picture"
done
shown=$(grep -c '^CREATURE ' "$work/dom.html")
known=$(wc -w <<<"$codes")
[ "$shown" = "$known" ] || fail "the manual shows $shown creatures, the game knows $known"
log "all $known creatures shown"

# The front page as a reader sees it.
chromium_run --window-size=1280,1600 --screenshot="$out/manual-front.png" "file://$manual/index.html" >/dev/null ||
    fail "no screenshot of the front page"
[ -s "$out/manual-front.png" ] || fail "no screenshot of the front page"
log "front page: $out/manual-front.png"
log "passed"
