#!/bin/sh
# Remakes the README's pictures with the game's own screenshot command:
#   tools/shots/make.sh [path/to/boleia]
# Each picture starts from a fresh saved game, drawn offscreen at 1280x720.
set -eu
cd "$(dirname "$0")/../.."
game=${1:-build/release/src/boleia}
for shot in garagem cidade; do
  data=$(mktemp -d)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --assets assets --data-dir "$data" \
    --frame-time 0.0166667 --script "tools/shots/$shot.txt"
  rm -rf "$data"
done
