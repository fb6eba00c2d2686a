#!/bin/sh
# A file the run writes is none of the others it writes or reads: each case exits 2 with
# a one-line error, before anything plays, and the file named twice is left as it was.
#   files_apart.sh DRIFTAWAY CASE
# prefs_record:          --prefs S --record S (the recorder would cut the saved day away)
# record_players_store:  --record naming the player's own store
# events_players_store:  --events naming the player's own store
# replay_events:         --replay R --events R (events appended to the recording)
# events_record:         --events F --record F
# screenshot_prefs:      --screenshot S --prefs S
# linked:                --events through a link to the --prefs file
set -u
driftaway=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# A saved day in a store of its own, and one in the player's store.
store="$work/prefs.sqlite"
"$driftaway" --headless --frames 2 --prefs "$store" --events "$work/first.jsonl" >/dev/null || fail "no store was made"
"$driftaway" --headless --frames 2 >/dev/null || fail "no player's store was made"
players="$XDG_DATA_HOME/driftaway/prefs.sqlite"
[ -s "$players" ] || fail "the player's store is not at $players"

headless=--headless
case $case in
prefs_record) named=$store; set -- --prefs "$store" --record "$store" ;;
record_players_store) named=$players; set -- --record "$players" ;;
events_players_store) named=$players; set -- --events "$players" --prefs "$store" ;;
replay_events)
    named="$work/rec.jsonl"
    "$driftaway" --headless --frames 5 --prefs "$store" --record "$named" >/dev/null || fail "nothing was recorded"
    set -- --replay "$named" --events "$named"
    ;;
events_record) named="$work/first.jsonl"; set -- --events "$named" --record "$named" --prefs "$store" ;;
screenshot_prefs) named=$store; headless=""; set -- --screenshot "$store" --prefs "$store" ;;
linked)
    named=$store
    ln -s "$store" "$work/link.sqlite"
    set -- --prefs "$store" --events "$work/link.sqlite"
    ;;
*) fail "no case $case" ;;
esac
cp "$named" "$work/before"
out=$("$driftaway" $headless --frames 30 "$@" 2>&1)
status=$?
[ $status -eq 2 ] || fail "expected status 2, got $status: $out"
[ "$(echo "$out" | wc -l)" -eq 1 ] || fail "not one line: $out"
echo "$out" | grep -q "names the same file as" || fail "no reason: $out"
cmp -s "$named" "$work/before" || fail "$named was changed"
echo "$out"
