#!/bin/sh
# What the run was asked for cannot happen: each case exits 1 with its message before
# play starts (no progress line), and makes no store.
#   refused_at_start.sh DRIFTAWAY CASE
# prefs_read_only_folder:  --prefs in a folder the player cannot write to
# events_at_a_folder:      --events naming a folder
# events_read_only_folder: --events in a folder the player cannot write to
# short_key, long_iv:      DRIFTAWAY_SAVE_KEY or DRIFTAWAY_SAVE_IV of the wrong length
set -u
driftaway=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# A folder the run cannot write to; root writes anywhere, so those cases play as nobody
# then (only those: nobody may not read the build's own tree).
chmod 755 "$work"
mkdir "$work/read-only" "$work/open"
chmod 555 "$work/read-only"
chmod 777 "$work/open"
as_player() { "$@"; }
as_nobody=false
events="$work/open/events.jsonl"
store="$work/open/prefs.sqlite"

case $case in
prefs_read_only_folder)
    as_nobody=true
    store="$work/read-only/prefs.sqlite"
    expect="--prefs: cannot create $store: $work/read-only is read-only"
    ;;
events_at_a_folder)
    events="$work/open"
    expect="--events $events: cannot open $events to append to it"
    ;;
events_read_only_folder)
    as_nobody=true
    events="$work/read-only/events.jsonl"
    expect="--events $events: cannot open $events to append to it"
    ;;
short_key)
    export DRIFTAWAY_SAVE_KEY=0123456789
    expect="saved data: DRIFTAWAY_SAVE_KEY: the save-data cipher key must be 32 bytes, not 10"
    ;;
long_iv)
    export DRIFTAWAY_SAVE_IV=0123456789abcdef0
    expect="saved data: DRIFTAWAY_SAVE_IV: the save-data initialisation vector must be 16 bytes, not 17"
    ;;
*) fail "no case $case" ;;
esac
if $as_nobody && [ "$(id -u)" -eq 0 ]; then
    as_player() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
fi
out=$(as_player "$driftaway" --headless --frames 30 --prefs "$store" --events "$events" 2>&1)
status=$?
[ $status -eq 1 ] || fail "expected status 1, got $status: $out"
[ "$out" = "driftaway: $expect" ] || fail "expected 'driftaway: $expect', got: $out"
[ ! -e "$store" ] || fail "a store was made at $store"
echo "$out"
