#!/bin/sh
# Plays two days in a window with a screenshot at each day start and step advance, and
# checks that there is one for each of the eight, that each shows the day's panel ("DAY"
# and its three slots) and that each differs from the one before.
#   step_screenshots.sh DRIFTAWAY SCREENSHOT_PROBE
set -u
driftaway=$1 probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$driftaway" --autoplay --days 2 --seed 3 --events "$work/events.jsonl" --step-screenshots "$work/shots" ||
    { echo "exit status $?"; exit 1; }
count=$(ls "$work/shots" | wc -l)
[ "$count" -eq 8 ] || { echo "expected 8 screenshots, got: $(ls "$work/shots")"; exit 1; }
previous=
for shot in "$work/shots"/*.png; do
    # "DAY n" in white, and each of the three slots' disc (cream) or check mark (white).
    checks="86,36,170,72,ffffff,30,min=60 198,18,270,90,ffffff,40,min=150 290,18,362,90,ffffff,40,min=150
            382,18,454,90,ffffff,40,min=150"
    [ -n "$previous" ] && checks="$checks differs,$previous,24,min=2000"
    "$probe" "$shot" $checks || { echo "in $(basename "$shot")"; exit 1; }
    previous=$shot
done
