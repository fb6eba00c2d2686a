#!/bin/sh
# The built-in player at a low frame rate: over seeds 1 to 10, day 1 at 8 frames a second
# takes at most 1.5 times the game time it takes at 60. Each frame's time is fixed with
# --frame-time; the recording's end says how many frames the run took. Prints the game
# time of each seed's day at both rates.
#   frame_rate.sh DRIFTAWAY
set -u
driftaway=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game time from the start to day 2, for a frame time and a seed.
day_one() {
  rm -f "$work/prefs.sqlite"
  "$driftaway" --headless --autoplay --days 1 --seed "$2" --frame-time "$1" --prefs "$work/prefs.sqlite" \
    --record "$work/run.jsonl" >"$work/out.txt" 2>&1 && grep -q '^1 day played$' "$work/out.txt" ||
    { echo "seed $2 at $1 s a frame did not play day 1:" >&2; cat "$work/out.txt" >&2; return 1; }
  frames=$(sed -n 's/^{"end":{"frames":\([0-9]*\),.*/\1/p' "$work/run.jsonl")
  awk -v frames="$frames" -v step="$1" 'BEGIN { printf "%.1f", frames * step }'
}
fast=0 slow=0
for seed in 1 2 3 4 5 6 7 8 9 10; do
  at60=$(day_one 0.0166667 $seed) || exit 1
  at8=$(day_one 0.125 $seed) || exit 1
  echo "seed $seed: day 1 in $at60 s at 60 frames a second, $at8 s at 8"
  fast=$(awk -v a="$fast" -v b="$at60" 'BEGIN { print a + b }')
  slow=$(awk -v a="$slow" -v b="$at8" 'BEGIN { print a + b }')
done
echo "all ten: $fast s at 60 frames a second, $slow s at 8"
awk -v fast="$fast" -v slow="$slow" 'BEGIN { exit !(slow <= 1.5 * fast) }' ||
  { echo "at 8 frames a second the days take over 1.5 times as long"; exit 1; }
