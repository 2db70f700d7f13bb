#!/usr/bin/env bash
# The window opens where the last run left it when that fits the display, and elsewhere when it
# does not; ending the game keeps where the window stands. Runs under a real X server.
#   window-place.sh HEXPOP [SECONDS]
set -euo pipefail
binary="$1"
limit="${2:-5}"
data=$(mktemp -d)
game=
trap '[[ -n "$game" ]] && kill "$game" 2>/dev/null; rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
# This test waits for the game's end, so a sanitizer build's leak check runs: not on D-Bus's.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/desktop-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Starts the game, waits for its window and sets `place` to its "x y width height".
open_window() {
  "$binary" --data-dir "$data" > "$data/log" 2>&1 &
  game=$!
  for _ in $(seq 1 $((limit * 10))); do
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Hexpop"/ {print $1; exit}')
    if [[ -n "$id" ]]; then
      sleep 0.3
      place=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
      return
    fi
    sleep 0.1
  done
  echo "no window named Hexpop within $limit s" >&2; cat "$data/log" >&2
  exit 1
}
# Ends the game as the desktop does (SDL turns TERM into a quit).
close_window() {
  kill -TERM "$game"
  wait "$game"
  game=
}

echo "50 60 400 711" > "$data/host-window"
open_window
[[ "$place" == "50 60 400 711" ]] || { echo "a fitting place was not restored: $place"; exit 1; }
close_window
[[ "$(cat "$data/host-window")" == "50 60 400 711" ]] || { echo "kept: $(cat "$data/host-window")"; exit 1; }

echo "1100 60 400 711" > "$data/host-window" # past the right edge of the 1280-wide display
open_window
read -r x _ <<< "$place"
(( x + 400 <= 1280 )) || { echo "a place off the display was restored: $place"; exit 1; }
close_window
[[ "$(cat "$data/host-window")" == "$place" ]] || { echo "kept $(cat "$data/host-window"), window at $place"; exit 1; }
echo "window places restored and kept: 50 60 400 711, then $place"
