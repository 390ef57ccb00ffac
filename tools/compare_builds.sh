#!/usr/bin/env bash
# Runs two builds of the tool on the same seasons with the same seed, as a
# run and as a dry run, each on a fresh copy, and compares every file they
# leave (the undo record's time line aside), the console and standard
# error. For changes that must keep the season files byte for byte.
#
#   tools/compare_builds.sh OLD_SHOOTOUT NEW_SHOOTOUT [GENERATOR]
#
# The seasons: the example league; generated leagues of 200 games, LF and
# CRLF; the largest season, LF and CRLF, long lines and short; a box score
# header written twice; a box score cut short, so that its walk runs into
# the next box score; a box score without "-" lines, so that two sections
# go after the same line. Exit status 0 when every case is the same.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
gen=$(realpath "${3:-$here/build/league_generator}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

mkdir "$root/example" && cp "$here"/examples/league/*.lgs "$root/example"
"$gen" --out "$root/gen200" --seed 31 --games 200 --tie-share 0.3 >/dev/null
"$gen" --out "$root/gen200crlf" --seed 32 --games 200 --tie-share 0.3 --crlf >/dev/null
"$gen" --out "$root/max" --max >/dev/null
"$gen" --out "$root/maxcrlf" --max --crlf >/dev/null
"$gen" --out "$root/maxshort" --max --short-lines >/dev/null
"$gen" --out "$root/maxshortcrlf" --max --short-lines --crlf >/dev/null

# Rewrites a season's boxscores.lgs through an awk program.
edit_boxscores() {
  awk "$2" "$1/boxscores.lgs" >"$1/boxscores.new" && mv "$1/boxscores.new" "$1/boxscores.lgs"
}
# Game 3's box score written twice, the second copy just before game 4's.
"$gen" --out "$root/twoheaders" --seed 33 --games 40 --tie-share 1 >/dev/null
edit_boxscores "$root/twoheaders" '
  $0 == "#3" { copying = 1 }
  $0 == "#4" { copying = 0; printf "%s", block }
  copying { block = block $0 "\n" }
  { print }'
# Game 2's box score loses its last three "-" lines and what follows them.
"$gen" --out "$root/cutshort" --seed 34 --games 40 --tie-share 1 >/dev/null
edit_boxscores "$root/cutshort" '
  $0 == "#2" { inside = 1 }
  $0 == "#3" && inside {
    inside = 0
    for (i = 1; i < dash[dashes - 2]; ++i) print kept[i]
  }
  inside { kept[++n] = $0; if (/^-/) dash[++dashes] = n; next }
  { print }'
# Game 2's box score without its "-" lines.
"$gen" --out "$root/samepoint" --seed 35 --games 40 --tie-share 1 >/dev/null
edit_boxscores "$root/samepoint" '
  $0 == "#2" { inside = 1 } $0 == "#3" { inside = 0 }
  inside && /^-/ { next }
  { print }'

status=0
for season in "$root"/*/; do
  season=${season%/}
  name=$(basename "$season")
  for args in "--seed 5" "--seed 5 --dry-run"; do
    for build in old new; do
      exe=$old
      [ $build = new ] && exe=$new
      rm -rf "$season.$build" && cp -r "$season" "$season.$build"
      # shellcheck disable=SC2086 # the arguments are split on purpose
      (cd "$season.$build" && "$exe" $args >"../$name.$build.out" 2>"../$name.$build.err"
       echo "status $?" >>"../$name.$build.out")
    done
    if diff -r -x record "$season.old" "$season.new" >/dev/null &&
      diff <(grep -sv '^time ' "$season.old/shootout.undo/record") \
        <(grep -sv '^time ' "$season.new/shootout.undo/record") >/dev/null &&
      cmp -s "$root/$name.old.out" "$root/$name.new.out" &&
      cmp -s "$root/$name.old.err" "$root/$name.new.err"; then
      echo "same: $name $args ($(grep -c 'Found tie' "$root/$name.new.out") games)"
    else
      echo "DIFFERENT: $name $args"
      status=1
    fi
  done
done
exit $status
