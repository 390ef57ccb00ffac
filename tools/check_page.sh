#!/usr/bin/env bash
# Checks a page the tool wrote: Debian's tidy finds no error and no warning
# in it, and headless Chromium renders it with the four tables and the
# charts. Usage: tools/check_page.sh PAGE
set -euo pipefail
page=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tidy -q -e "$page"
dom=$(chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$page" 2>/dev/null)
for id in teams shooters goalies games; do
  grep -q "<table id=\"$id\">" <<<"$dom" || { echo "check_page: no table $id in $page" >&2; exit 1; }
done
test "$(grep -c '<svg' <<<"$dom")" -ge 2 || { echo "check_page: no charts in $page" >&2; exit 1; }
grep -q '<script' <<<"$dom" && { echo "check_page: a script in $page" >&2; exit 1; }
echo "page: tidy finds nothing, Chromium renders the four tables and the charts ($(basename "$page"))"
