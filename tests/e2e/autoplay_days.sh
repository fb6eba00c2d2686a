#!/bin/sh
# Lets the built-in player play DAYS days and checks what it left behind: exit status 0,
# the "StageRecord" events of every day in the order the game sends them, and the
# progress lines of each day's start and steps.
#   autoplay_days.sh DRIFTAWAY DAYS SEED EXPECTED_RECORDS [extra flags...]
# EXPECTED_RECORDS lists day:step pairs, e.g. "1:0 1:1 1:2 1:3 2:0".
set -u
driftaway=$1 days=$2 seed=$3 expected=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$driftaway" --headless --autoplay --days "$days" --seed "$seed" --events "$work/events.jsonl" "$@" \
    >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ $status -eq 0 ] || { echo "exit status $status:"; cat "$work/err.txt" "$work/out.txt"; exit 1; }
records=$(sed -n 's/.*"event":"StageRecord","parameters":{"Day":"\([0-9]*\)","Step":"\([0-9]*\)"}.*/\1:\2/p' \
    "$work/events.jsonl" | tr '\n' ' ' | sed 's/ $//')
[ "$records" = "$expected" ] || { echo "records: '$records', expected '$expected'"; exit 1; }
starts=$(grep -c ' starts, step 0: ' "$work/out.txt")
advances=$(grep -c '^day [0-9]* step [1-3]: done ' "$work/out.txt")
[ "$starts" -eq "$days" ] && [ "$advances" -eq $((days * 3)) ] && grep -q "^$days days\? played$" "$work/out.txt" ||
    { echo "progress lines:"; cat "$work/out.txt"; exit 1; }
