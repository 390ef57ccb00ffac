#!/usr/bin/env bash
# Fails when a source file includes a folder of a higher layer. The layers,
# lowest first: base, season, shootout, results, update, driver (docs/design.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rank() {
  case "$1" in
    base) echo 0 ;; season) echo 1 ;; shootout) echo 2 ;; results) echo 3 ;; update) echo 4 ;; driver) echo 5 ;;
    *) echo "check_layers: unknown folder src/$1/" >&2; exit 1 ;;
  esac
}
bad=0
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  own=$(rank "$folder")
  while IFS= read -r hit; do
    used=$(sed -E 's/^[^:]*:[0-9]+:#include "([a-z_]+)\/.*/\1/' <<<"$hit")
    if [ "$(rank "$used")" -gt "$own" ]; then
      echo "layers: ${hit#"$root"/} ($folder/ may not include $used/)"
      bad=1
    fi
  done < <(grep -rnHE '^#include "[a-z_]+/' "$dir" || true)
done
[ "$bad" -eq 0 ] && echo "layers: every include goes down"
exit "$bad"
