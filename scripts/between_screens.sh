#!/usr/bin/env bash
# Writes the pictures of the gold tree at its four stages and of the offline reward into
# docs/screens/between (1080×1920), through the menu as a player would get there.
# Usage: scripts/between_screens.sh [DINO]   (default build/release/bin/dino)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dino="${1:-$root/build/release/bin/dino}"
out="$root/docs/screens/between"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TZ=UTC
common=(--headless --seed 1 --now 20260310120000 --device memoryMB=4000 --config logBaseUrl=http://127.0.0.1:9/log
  --remote 'adsConfigStr={"showAppOpenFirst":false,"listTimeStartToShowInterstitial":[100000,100000],"listTimeBetweenShowInterstitial":[100000,100000]}')

# The tree: the empty plot, then a one-minute tree as a sapling, leafy at half time, ripe.
mkdir -p "$work/tree/data"
cat >"$work/tree/tree.dino" <<'SCRIPT'
waitfor layer LMainMenu 10
clock +200
click LMainMenu/BtKill
waitfor layer LKill 3
click LKill/goBtClose
wait 0.5
click LMainMenu/BtTreeGold
waitfor layer LTreeGold 3
wait 0.5
screenshot tree_0_empty.png
wait 0.1
click LTreeGold/goBtPriceGold
wait 0.5
screenshot tree_1_sapling.png
wait 0.1
background 35
ads decline
wait 1
screenshot tree_2_leafy.png
wait 0.1
background 30
ads decline
wait 1
screenshot tree_3_ripe.png
wait 0.1
SCRIPT
# The offline reward after three hours away, its ad not loaded yet (the spinner on "X3").
mkdir -p "$work/offline/data"
printf '{"gold":0.0,"lastSignout":"20260310090000"}\n' >"$work/offline/data/user.dino"
cat >"$work/offline/offline.dino" <<'SCRIPT'
waitfor layer LOfflineReward 10
wait 0.5
screenshot offline_reward.png
wait 0.1
SCRIPT
(cd "$work/tree" && "$dino" "${common[@]}" --data-dir data --script tree.dino >log.txt 2>&1) ||
  { echo "tree pictures failed:"; tail -n 20 "$work/tree/log.txt"; exit 1; }
(cd "$work/offline" && "$dino" "${common[@]}" --data-dir data --config mediationRewarded= --script offline.dino \
  >log.txt 2>&1) || { echo "offline picture failed:"; tail -n 20 "$work/offline/log.txt"; exit 1; }
cp "$work"/tree/*.png "$work"/offline/*.png "$out/"
ls "$out"
