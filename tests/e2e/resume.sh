#!/bin/sh
# The program goes on at the day reached, from one run to the next.
#   resume.sh DRIFTAWAY SAVED_DAY CASE
# resumes:   a run starts at the saved day
# played:    after the autoplay has played day 1, the next run starts at day 2
# wraps:     a saved day beyond the day table wraps round, and the wrapped day is saved
# new_game:  --new-game starts at day 1 and leaves the saved day as it is
# replayed:  a recording of a resumed run replays from the same day, without the store
# day_2:     the built-in player plays a resumed day 2 through, from the raft, for a few seeds
set -u
driftaway=$1 saved_day=$2 case=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
prefs="$work/prefs.sqlite"
# Runs the game headless on the store; the first day it opened is in $day.
run() {
    rm -f "$work/events.jsonl"
    "$driftaway" --headless --prefs "$prefs" --events "$work/events.jsonl" "$@" || fail "the run failed"
    day=$(sed -n 's/.*"StageRecord","parameters":{"Day":"\([0-9]*\)","Step":"0"}.*/\1/p' "$work/events.jsonl" | head -n 1)
}
saved() { "$saved_day" "$prefs"; }

case $case in
resumes)
    "$saved_day" "$prefs" 2 || fail "cannot save a day"
    run --frames 30
    [ "$day" = 2 ] || fail "started at day '$day': $(cat "$work/events.jsonl")"
    [ "$(saved)" = 2 ] || fail "saved $(saved)"
    ;;
played)
    run --autoplay --days 1 --seed 4 >/dev/null
    [ "$day" = 1 ] && [ "$(saved)" = 2 ] || fail "started at day '$day', saved $(saved)"
    run --frames 30
    [ "$day" = 2 ] || fail "the next run started at day '$day'"
    ;;
wraps)
    "$saved_day" "$prefs" 3 || fail "cannot save a day"
    run --frames 30
    [ "$day" = 1 ] || fail "started at day '$day' of a two-day table"
    [ "$(saved)" = 1 ] || fail "saved $(saved)"
    ;;
new_game)
    "$saved_day" "$prefs" 2 || fail "cannot save a day"
    run --frames 30 --new-game
    [ "$day" = 1 ] || fail "started at day '$day'"
    [ "$(saved)" = 2 ] || fail "the saved day became $(saved)"
    ;;
replayed)
    "$saved_day" "$prefs" 2 || fail "cannot save a day"
    run --frames 600 --autoplay --seed 4 --record "$work/rec.jsonl"
    [ "$day" = 2 ] || fail "started at day '$day'"
    mv "$work/events.jsonl" "$work/recorded.jsonl"
    cp "$prefs" "$work/before.sqlite"
    out=$("$driftaway" --headless --replay "$work/rec.jsonl" --events "$work/replayed.jsonl" 2>&1) ||
        fail "the replay failed: $out"
    cmp -s "$work/recorded.jsonl" "$work/replayed.jsonl" || fail "other events: $(cat "$work/replayed.jsonl")"
    cmp -s "$prefs" "$work/before.sqlite" || fail "the replay touched the store"
    ;;
day_2)
    for seed in 1 2 3; do
        "$saved_day" "$prefs" 2 || fail "cannot save a day"
        run --autoplay --days 1 --seed "$seed" >/dev/null
        records=$(sed -n 's/.*"StageRecord","parameters":{"Day":"\([0-9]*\)","Step":"\([0-9]*\)"}.*/\1:\2/p' \
            "$work/events.jsonl" | tr '\n' ' ')
        [ "$records" = "2:0 2:1 2:2 2:3 1:0 " ] || fail "seed $seed: records '$records'"
    done
    ;;
*) fail "no case $case" ;;
esac
