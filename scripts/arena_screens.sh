#!/usr/bin/env bash
# Writes the staged arena pictures of docs/screens/arena (1080×1920) from the automation
# scripts the e2e tests run: a mixed crowd, a tight huddle with its labels spread, the player
# under the HUD, the boss entering and stunned, a bite in a streak, the field at Lv.1 and Lv.9.
# Usage: scripts/arena_screens.sh [DINO]   (default build/release/bin/dino)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dino="${1:-$root/build/release/bin/dino}"
out="$root/docs/screens/arena"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# script, seed (the seed picks the environment: 3 jungle, 5 boneyard, 9 volcano)
for run in "arena_crowd 3" "arena_huddle 3" "arena_top 3" "arena_boss 5" "arena_stun 5" "arena_juice 9" \
  "arena_start 3" "arena_field 9"; do
  set -- $run
  mkdir -p "$work/$1/data"
  (cd "$work/$1" && "$dino" --headless --data-dir data --start-game 1 --seed "$2" \
     --script "$root/tests/e2e/$1.dino" >/dev/null 2>log.txt) || { echo "$1 failed:"; tail -n 20 "$work/$1/log.txt"; exit 1; }
  cp "$work/$1"/*.png "$out/"
done
ls "$out"
