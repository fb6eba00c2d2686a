#!/bin/sh
# Runs driftaway on a copy of the shipped assets whose day table is replaced, and checks
# how it ends: "ok" must run its frames, start day 1 and exit 0, anything else must stop
# with the expected message and a non-zero exit.
#   day_table.sh DRIFTAWAY ASSETS EXPECT TABLE_PRINTF_FORMAT [extra flags...]
set -u
driftaway=$1 assets=$2 expect=$3 table=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
if [ "$table" = "-" ]; then
    rm -f "$work/assets/Data/Table/Table_Day.csv"
else
    printf "$table" > "$work/assets/Data/Table/Table_Day.csv"
fi
out=$("$driftaway" --headless --frames 30 --assets "$work/assets" --prefs "$work/prefs.sqlite" \
      --events "$work/events.jsonl" "$@" 2>&1)
status=$?
if [ "$expect" = ok ]; then
    [ $status -eq 0 ] || { echo "expected a clean run, got status $status: $out"; exit 1; }
    echo "$out" | grep -q '^day 1 starts, step 0: ' || { echo "day 1 never started: $out"; exit 1; }
    exit 0
fi
[ $status -ne 0 ] || { echo "expected a stop, got status 0: $out"; exit 1; }
echo "$out" | grep -q -- "$expect" || { echo "expected '$expect' in: $out"; exit 1; }
