#!/bin/sh
# Records an autoplay run, then replays it and checks what a player would see.
#   record_replay.sh DRIFTAWAY CASE
# same:       an autoplay's whole day 1, replayed headless, sends the same events and ends
#             with every body in place
# window:     a run recorded in a window replays the same headless and in a hidden window
# in_place:   only the recorded touches play: an autoplay's taps are dropped
# phone:      a run in the phone's start-up order replays in that order
# diverged:   a recording whose end was moved is told apart, exit 1
# truncated:  cut inside a line and at a line's end, each told, exit 1
# foreign:    another build's recording and a file that is no recording, each told, exit 1
# header:     a header without its version, or with a saved day that is no day, told, exit 1
# crowded:    a frame holding more touches than a screen carries, told, exit 1
set -u
driftaway=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

frames=3600
"$driftaway" --headless --autoplay --seed 4 --frames $frames --record "$work/rec.jsonl" \
    --events "$work/recorded-events.jsonl" --prefs "$work/prefs.sqlite" || fail "the recorded run failed"
grep -q '"kind":"[a-zA-Z]*Down"' "$work/rec.jsonl" || fail "the autoplay touched nothing: $(head -c 300 "$work/rec.jsonl")"
grep -q ActivateApp "$work/recorded-events.jsonl" || fail "the recorded run sent no events"

# Replays REC with the extra flags; the output and status go to $out and $status.
replay() {
    rec=$1
    shift
    rm -f "$work/replayed-events.jsonl"
    out=$("$driftaway" --replay "$rec" --events "$work/replayed-events.jsonl" "$@" 2>&1)
    status=$?
}
expect_same() {
    [ $status -eq 0 ] || fail "the replay stopped with status $status: $out"
    echo "$out" | grep -q "replayed $1 frames; every body ended where it was recorded" || fail "no verdict: $out"
    cmp -s "$work/recorded-events.jsonl" "$work/replayed-events.jsonl" ||
        fail "other events: $(cat "$work/replayed-events.jsonl")"
}
expect_refused() {
    [ $status -eq 1 ] || fail "expected status 1, got $status: $out"
    echo "$out" | grep -q -- "$1" || fail "expected '$1' in: $out"
}

case $case in
same)
    # The autoplay plays day 1 to its end and stops as day 2 starts.
    "$driftaway" --headless --autoplay --days 1 --seed 4 --record "$work/day1.jsonl" \
        --events "$work/day1-events.jsonl" --prefs "$work/day1-prefs.sqlite" >/dev/null || fail "day 1 was not played"
    mv "$work/day1-events.jsonl" "$work/recorded-events.jsonl"
    for step in '"Day":"1","Step":"3"' '"Day":"2","Step":"0"'; do
        grep -q "$step" "$work/recorded-events.jsonl" || fail "no $step: $(cat "$work/recorded-events.jsonl")"
    done
    replay "$work/day1.jsonl" --headless
    expect_same "$(($(wc -l < "$work/day1.jsonl") - 2))"
    ;;
window)
    # Recorded in a window, whose frames last as long as they take; 40 of them keep it quick.
    "$driftaway" --autoplay --seed 5 --frames 40 --record "$work/window.jsonl" \
        --events "$work/window-events.jsonl" --prefs "$work/window-prefs.sqlite" || fail "the window run failed"
    mv "$work/window-events.jsonl" "$work/recorded-events.jsonl"
    replay "$work/window.jsonl" --headless
    expect_same 40
    # In a hidden window that draws every frame.
    replay "$work/window.jsonl" --screenshot "$work/last.png" --frames 40
    expect_same 40
    [ -s "$work/last.png" ] || fail "no frame was drawn: $out"
    ;;
in_place)
    # A run without touches, replayed with an autoplay that thinks and taps as usual.
    "$driftaway" --headless --seed 4 --frames $frames --record "$work/still.jsonl" \
        --events "$work/still-events.jsonl" --prefs "$work/still-prefs.sqlite" || fail "the still run failed"
    mv "$work/still-events.jsonl" "$work/recorded-events.jsonl"
    sed '1s/"autoplay":false/"autoplay":true/' "$work/still.jsonl" > "$work/tapping.jsonl"
    replay "$work/tapping.jsonl" --headless
    expect_same $frames
    ;;
phone)
    # The data folder and the analytics answer a frame late, as the recording says.
    "$driftaway" --headless --phone --autoplay --seed 6 --frames 600 --record "$work/phone.jsonl" \
        --events "$work/phone-events.jsonl" --prefs "$work/phone-prefs.sqlite" || fail "the phone run failed"
    mv "$work/phone-events.jsonl" "$work/recorded-events.jsonl"
    replay "$work/phone.jsonl" --headless
    expect_same 600
    ;;
diverged)
    # The castaway's recorded end moved far off.
    sed 's/\(\["World\/Character[^"]*",\)[^,]*/\11234.5/' "$work/rec.jsonl" > "$work/moved.jsonl"
    cmp -s "$work/rec.jsonl" "$work/moved.jsonl" && fail "nothing was moved"
    replay "$work/moved.jsonl" --headless
    expect_refused "the replay went another way: body 'World/Character.*recorded at"
    ;;
truncated)
    head -c -20 "$work/rec.jsonl" > "$work/cut.jsonl" # inside its last line
    replay "$work/cut.jsonl" --headless
    expect_refused "cut.jsonl: line [0-9]*: not a frame (the file is cut short)"
    head -n 301 "$work/rec.jsonl" > "$work/cut.jsonl"
    replay "$work/cut.jsonl" --headless
    expect_refused "cut.jsonl: truncated: it stops after 300 frames, without its end"
    ;;
foreign)
    # An older build's header, which had no scene yet.
    sed '1s/"version":"[^"]*"/"version":"0.0.1+0123456789ab"/; 1s/,"scene":"[^"]*"//' "$work/rec.jsonl" > "$work/old.jsonl"
    replay "$work/old.jsonl" --headless
    expect_refused "recorded by build 0.0.1+0123456789ab, not one this build (.*) can play"
    replay "$work/recorded-events.jsonl" --headless
    expect_refused "recorded-events.jsonl: not a recording"
    [ ! -e "$work/replayed-events.jsonl" ] || fail "a refused replay played: $(cat "$work/replayed-events.jsonl")"
    ;;
header)
    # The saved day is a day of the table; 4294967297 once read back as day 1.
    for day in 0 -3 4294967297 '"2"' 1.5; do
        sed "1s/\"day\":[0-9]*/\"day\":$day/" "$work/rec.jsonl" > "$work/day.jsonl"
        grep -q "\"day\":$day" "$work/day.jsonl" || fail "no day $day was put in"
        replay "$work/day.jsonl" --headless
        expect_refused "day.jsonl: line 1: a damaged header"
    done
    sed '1s/"version":"[^"]*"/"version":""/' "$work/rec.jsonl" > "$work/unversioned.jsonl"
    replay "$work/unversioned.jsonl" --headless
    expect_refused "unversioned.jsonl: line 1: a recording without the version of the build that made it"
    [ ! -e "$work/replayed-events.jsonl" ] || fail "a refused replay played: $(cat "$work/replayed-events.jsonl")"
    ;;
crowded)
    # Frame 10 puts 64 fingers down and frame 12 lifts them; 64 at once play. One more
    # put down in frame 11 is refused.
    fingers() {
        i=0 list=""
        while [ $i -lt "$2" ]; do
            list="$list{\"kind\":\"$1\",\"finger\":$(($3 + i)),\"x\":10,\"y\":10},"
            i=$((i + 1))
        done
        echo "${list%,}"
    }
    put() { # LINE TOUCHES IN OUT
        awk -v line="$1" -v touches="$2" \
            'NR == line { sub(/"touches":\[[^]]*\]/, "\"touches\":[" touches "]") } { print }' "$3" > "$4"
    }
    put 11 "$(fingers fingerDown 64 100)" "$work/rec.jsonl" "$work/down.jsonl"
    put 13 "$(fingers fingerUp 64 100)" "$work/down.jsonl" "$work/full.jsonl"
    replay "$work/full.jsonl" --headless --frames 20
    [ $status -eq 0 ] && echo "$out" | grep -q '^day 1 starts' || fail "64 fingers at once did not play: $out"
    put 12 "$(fingers fingerDown 1 500)" "$work/full.jsonl" "$work/crowded.jsonl"
    replay "$work/crowded.jsonl" --headless
    expect_refused "crowded.jsonl: line 12: a frame holding 65 touches at once, more than a screen carries (64)"
    [ ! -e "$work/replayed-events.jsonl" ] || fail "a refused replay played: $(cat "$work/replayed-events.jsonl")"
    ;;
*) fail "no case $case" ;;
esac
