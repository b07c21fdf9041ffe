#!/usr/bin/env bash
# Writes the pictures of one round's screens (docs/screens/round/WxH/*.png) at the three shapes
# the screens are checked at: 1080×1920, 1080×2340 and 1536×2048. scripts/round_screens/
# round.dino plays a new player's round (wheel stopped, level start, results, coins landing,
# ranking climbing and at rest, kill records, menu with the tree's badge, rating popup);
# menu_tree.dino opens the menu over a growing tree (its countdown). The shapes run in
# parallel; once pictures are asked for every frame is drawn in software, so a run takes
# minutes (20 frames a second of game time keeps it short).
# Usage: scripts/round_screens.sh [DINO]   (default build/release/bin/dino)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dino="${1:-$root/build/release/bin/dino}"
here="$root/scripts/round_screens"
out="$root/docs/screens/round"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Interstitials kept back and no app-open ad: every ad that shows is one the script asked for.
ads='adsConfigStr={"showAppOpenFirst":false,"listTimeStartToShowInterstitial":[100000,100000],"listTimeBetweenShowInterstitial":[100000,100000]}'
export TZ=UTC
run() { # shape script [user file]
  local dir="$work/$1/$2"
  mkdir -p "$dir/data"
  [ $# -ge 3 ] && cp "$here/$3" "$dir/data/user.dino"
  (cd "$dir" && "$dino" --headless --screen "$1" --dt 0.05 --data-dir data --now 20260310120000 --seed 3 \
     --remote "$ads" --script "$here/$2.dino" >/dev/null 2>log.txt) || { echo "$1 $2 failed:"; tail -n 5 "$dir/log.txt"; return 1; }
  mkdir -p "$out/$1"
  cp "$dir"/*.png "$out/$1/"
}
pids=()
for shape in 1080x1920 1080x2340 1536x2048; do
  run "$shape" round & pids+=($!)
  run "$shape" menu_tree menu_tree_user.dino & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
ls -R "$out"
exit $status
