#!/usr/bin/env bash
# Redraws every image of the game into assets/ and converts the JPG ones (see README.md).
#   tools/art/make-art.sh [PATH_TO_HEXPOP_ART]
# Without an argument it builds hexpop-art in build-art/ first. The output is the same on every run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

# cairo draws; ImageMagick's convert turns the JPG sources into JPG (cairo writes PNG only).
needed=(libcairo2-dev fonts-dejavu-core imagemagick)
missing=()
for pkg in "${needed[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Debian binary itself: another `convert` may come first on PATH.
convert=/usr/bin/convert

if [[ $# -ge 1 ]]; then
  art="$1"
else
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$root/build-art" -G Ninja -DHEXPOP_WERROR=ON >/dev/null
  ninja -C "$root/build-art" hexpop-art
  art="$root/build-art/tools/art/hexpop-art"
fi

sources="$(mktemp -d)"
trap 'rm -rf "$sources"' EXIT
"$art" "$root/assets" "$sources"
while IFS= read -r png; do
  relative="${png#"$sources"/}"
  jpg="$root/assets/${relative%.png}.jpg"
  mkdir -p "$(dirname "$jpg")"
  "$convert" "$png" -strip -quality 85 -sampling-factor 4:2:0 "$jpg"
done < <(find "$sources" -name '*.png' | sort)
echo "Art written to $root/assets"
