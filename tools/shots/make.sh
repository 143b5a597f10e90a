#!/bin/sh
# Remakes the README's pictures with the game's own screenshot command:
#   tools/shots/make.sh [path/to/boleia]
# Each picture starts from a fresh saved game, drawn offscreen at 1280x720;
# the garage, the city drive, the dressed truck and the toll plaza also at a wide
# phone's 2400x1080
# (the same script, its picture named <name>-2400x1080.png).
set -eu
cd "$(dirname "$0")/../.."
game=${1:-build/release/src/boleia}
run() {  # script, window size (WxH)
  data=$(mktemp -d)
  printf '{"width": %s, "height": %s}\n' "${2%x*}" "${2#*x}" > "$data/window.json"
  script="tools/shots/$1.txt"
  if [ "$2" != 1280x720 ]; then
    sed "s#^screenshot \(.*\)\.png#screenshot \1-$2.png#" "$script" > "$data/shot.txt"
    script="$data/shot.txt"
  fi
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --assets assets --data-dir "$data" \
    --frame-time 0.0166667 --script "$script"
  rm -rf "$data"
}
for shot in menu garagem oficina cidade bairro vestido pedagio; do run "$shot" 1280x720; done
for shot in garagem cidade vestido pedagio; do run "$shot" 2400x1080; done
