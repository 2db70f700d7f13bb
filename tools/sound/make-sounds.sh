#!/usr/bin/env bash
# Makes assets/sound/*.mp3: synthesises every sound, speaks the praise words with espeak-ng,
# encodes with lame and checks that each decoded MP3 is as long as its WAV and that the music
# still loops without a jump.
#
# usage: tools/sound/make-sounds.sh [path/to/hexpop-synth]   (built in build-sound/ when omitted)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/assets/sound

install_missing() {
    local missing=()
    command -v lame >/dev/null || missing+=(lame)
    command -v espeak-ng >/dev/null || missing+=(espeak-ng)
    ((${#missing[@]} == 0)) && return
    apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
}

build_synth() {
    local build=$root/build-sound
    [[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" -G Ninja -DHEXPOP_WERROR=ON >/dev/null
    ninja -C "$build" hexpop-synth >/dev/null
    echo "$build/tools/sound/hexpop-synth"
}

install_missing
synth=${1:-$(build_synth)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/voices" "$work/wav" "$work/decoded" "$out"

# A bright, slightly high voice; the exclamation mark gives the word its cheer.
while read -r name kind spoken; do
    [[ -n $spoken ]] && espeak-ng -v en-us+f3 -s 160 -p 60 -w "$work/voices/$name.wav" "$spoken"
done < <("$synth" list)

"$synth" render "$work/wav" "$work/voices"

# lame keeps its info tag (encoder delay and padding), which gapless decoders such as mpg123,
# behind SDL_mixer, use to return exactly the original samples: that is what makes the loops seamless.
failed=0
while read -r name kind _; do
    if [[ $kind == music ]]; then bitrate=128 loop=--loop; else bitrate=96 loop=; fi
    lame --quiet -q 2 -b "$bitrate" "$work/wav/$name.wav" "$out/$name.mp3"
    lame --quiet --decode "$out/$name.mp3" "$work/decoded/$name.wav"
    "$synth" check "$work/wav/$name.wav" "$work/decoded/$name.wav" $loop || failed=1
done < <("$synth" list)

du -ch "$out"/*.mp3 | tail -1
exit "$failed"
