#!/usr/bin/env bash
# Frame pacing while shots fly and bubbles burst, in the real window under Xvfb:
#   scripts/shot-frames.sh [GAME [ROUNDS [CORES]]]   (defaults: build/hexpop, 5, the last core)
# Each round opens level 1001 with the software renderer in a 489 x 870 window and fires six
# shots 0.7 s apart, the aim swept by the arrow keys (xdotool): about 250 frames of shots and
# bursts; where the shots clear the level, its bonus shots and the win dialog's opening count too. Every pass of the game's loop is timed by a preloaded
# clock (scripts/frame-clock.cpp). Prints the passes, how many came later than 1/60 s + 4 ms
# after the one before (per 1,000), the interval percentiles, and the CPU of the game and of the
# X server over the shooting. HEXPOP_ARGS adds options to the game's command line;
# SHOT_PICTURE=FILE keeps the window's last picture.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game=${1:-$here/../build/hexpop}; rounds=${2:-5}; cores=${3:-$(( $(nproc) - 1 ))}
for tool in Xvfb xdotool xdpyinfo g++ python3; do
  command -v $tool >/dev/null || { echo "needs $tool: scripts/install-deps.sh" >&2; exit 1; }
done
[[ -x $game ]] || { echo "no game binary at $game" >&2; exit 1; }
work=$(mktemp -d); game_pid=""
g++ -O2 -shared -fPIC -o "$work/frame-clock.so" "$here/frame-clock.cpp" -ldl
display=70; while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
taskset -c "$cores" Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xserver=$!
trap 'kill $game_pid $xserver 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=:$display
while ! xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
ticks() { awk '{print $14 + $15}' /proc/$1/stat; }
monotonic() { python3 -c 'import time; print(time.monotonic_ns())'; }
turns=(Left Right Right Left Left Right)

round() {  # round N: one game, six shots; appends "from to game_ticks x_ticks" to $work/spans
  local data=$work/data-$1 window=""
  mkdir -p "$data" && touch "$data/host-privacy-accepted" # straight into play, no cards
  FRAME_CLOCK_FILE=$work/clock-$1 LD_PRELOAD=$work/frame-clock.so SDL_AUDIODRIVER=dummy taskset -c "$cores" \
    "$game" --assets "$here/../assets" --data-dir "$data" --level 1001 --size 489x870 --renderer software --ads off \
    ${HEXPOP_ARGS:-} >"$work/log-$1" 2>&1 & game_pid=$!
  while [[ -z $window ]]; do window=$(xdotool search --onlyvisible --name '^Hexpop$' 2>/dev/null | head -1 || true); done
  sleep 3 # the level's opening
  xdotool windowfocus --sync "$window"
  local game0 x0 from shot
  game0=$(ticks $game_pid); x0=$(ticks $xserver); from=$(monotonic)
  for shot in "${turns[@]}"; do
    xdotool keydown "$shot"; sleep 0.15; xdotool keyup "$shot"
    xdotool key space; sleep 0.55
  done
  echo "$from $(monotonic) $(( $(ticks $game_pid) - game0 )) $(( $(ticks $xserver) - x0 ))" >> "$work/spans"
  [[ -n ${SHOT_PICTURE:-} ]] && import -window "$window" "$SHOT_PICTURE"
  kill $game_pid; wait $game_pid 2>/dev/null || true; game_pid=""
}

for r in $(seq "$rounds"); do round "$r"; done
python3 - "$work" "$rounds" "$(getconf CLK_TCK)" <<'PY'
import sys
work, rounds, hz = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
gaps, wall, game, xserver = [], 0.0, 0, 0
for r, span in enumerate(open(f"{work}/spans"), 1):
    start, stop, g, x = map(int, span.split())
    times = [t for t in map(int, open(f"{work}/clock-{r}")) if start <= t <= stop]
    gaps += [(b - a) / 1e6 for a, b in zip(times, times[1:])]
    wall, game, xserver = wall + (stop - start) / 1e9, game + g, xserver + x
gaps.sort()
late = sum(g > 1000 / 60 + 4 for g in gaps)
pick = lambda q: gaps[min(len(gaps) - 1, int(q * len(gaps)))]
print(f"{rounds} rounds, {6 * rounds} shots, {len(gaps)} frames over {wall:.1f} s: late {late} "
      f"({1000 * late / len(gaps):.1f} per 1,000); interval p50 {pick(0.5):.2f} ms, p99 {pick(0.99):.2f} ms, "
      f"max {gaps[-1]:.2f} ms")
print(f"CPU: game {100 * game / hz / wall:.1f} %, X server {100 * xserver / hz / wall:.1f} %")
PY
