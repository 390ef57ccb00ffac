#!/usr/bin/env bash
# Builds the tool, runs it on a scratch copy of the bundled example league,
# shows what it changed and makes the shootout record page there. The
# committed league is never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# What a fresh Debian machine lacks for the build, installed first.
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
[ -f /usr/include/xxhash.h ] || missing+=(libxxhash-dev)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The build needs: ${missing[*]}. Install them, then run this again:" >&2
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "== installing what the build needs: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
echo "== building the tool and the league generator in $root/build (about half a minute the first time)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j2 --target shootout league_generator >/dev/null

# The page names the league after its folder.
scratch=$(mktemp -d)/example-league
mkdir "$scratch"
cp "$root"/examples/league/*.lgs "$scratch"
echo "== running shootout in $scratch"
(cd "$scratch" && "$root/build/shootout")
echo
echo "== lines changed in the season files (bundled league -> scratch copy)"
for f in boxscores.lgs schedule.lgs reports.lgs teams.lgs players.lgs; do
  diff -u --label "league/$f" --label "scratch/$f" "$root/examples/league/$f" "$scratch/$f" || true
done
echo
echo "== the log of settled games: $scratch/shootout.html"
cat "$scratch/shootout.html"
echo "== a second run finds nothing left to settle"
(cd "$scratch" && "$root/build/shootout")
echo
echo "== the shootout record page"
(cd "$scratch" && "$root/build/shootout" --stats)
echo "Open $scratch/shootout-stats.html in a browser to see it."
