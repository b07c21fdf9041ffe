#!/usr/bin/env bash
# Writes the pictures of the settings popup, the rating popup (stars, then the feedback form)
# and the developer panel's button into docs/screens/between (1080×1920), by driving the game
# as the e2e scripts do.
# Usage: scripts/settings_screens.sh [DINO]   (default build/release/bin/dino)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dino="${1:-$root/build/release/bin/dino}"
out="$root/docs/screens/between"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Interstitials held back and no app-open ad: only the screens asked for show.
ads='adsConfigStr={"showAppOpenFirst":false,"listTimeStartToShowInterstitial":[100000,100000],"listTimeBetweenShowInterstitial":[100000,100000]}'

cat >"$work/settings.dino" <<'SCRIPT'
waitfor layer LMainMenu 10
wait 1
screenshot developer_menu.png
click LDeveloper/BtHide
wait 0.2
screenshot developer_hidden.png
click LDeveloper/BtHide
click LMainMenu/BtSetting
waitfor layer LSetting 3
click LSetting/BtMusic
wait 0.2
screenshot setting.png
SCRIPT
cat >"$work/rating.dino" <<'SCRIPT'
waitfor layer LMainMenu 10
click LMainMenu/BtStart
waitfor layer LLuckySpin 3
click LLuckySpin/BtClose
wait 1
game kills 1 11
game die
waitfor layer LGameOver 3
click LGameOver/BtNoThank
waitfor layer LPopupRate 3
wait 0.5
screenshot rating_stars.png
click LPopupRate/BtSelectStar4
wait 0.5
type LPopupRate/Box "More dinos and a bigger arena, please!"
wait 0.2
screenshot rating_form.png
SCRIPT

run() { # name, extra arguments...
  local name="$1"
  shift
  mkdir -p "$work/$name/data"
  (cd "$work/$name" && "$dino" --headless --data-dir data --seed 3 --now 20260310120000 --remote "$ads" \
     --config logBaseUrl=http://127.0.0.1:9/log --config feedbackUrl=http://127.0.0.1:9/formResponse \
     "$@" --script "$work/$name.dino" >/dev/null 2>log.txt) ||
    { echo "$name failed:"; tail -n 20 "$work/$name/log.txt"; exit 1; }
  cp "$work/$name"/*.png "$out/"
}
run settings --developer
run rating
ls "$out"
