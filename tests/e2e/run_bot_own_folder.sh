#!/usr/bin/env bash
# A bot run without --data-dir plays in a fresh folder of its own: the player's data folder (here
# $XDG_DATA_HOME, holding an earlier run's save) is neither read nor changed, and the game is
# the one a run in an empty --data-dir plays.
# usage: run_bot_own_folder.sh DINO SECONDS SEED
set -u
dino="$1" seconds="$2" seed="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
player="$work/xdg/ZuGames/Dino"
bot() { "$dino" --headless --bot --start-game 1 --seed "$seed" "$@"; }
bot --seconds 2 --data-dir "$player" >/dev/null 2>"$work/err0.txt" || { echo "the run making a save failed"; tail -n 40 "$work/err0.txt"; exit 1; }
cp -a "$player" "$work/before"
XDG_DATA_HOME="$work/xdg" bot --seconds "$seconds" >"$work/own.txt" 2>"$work/err1.txt" || { echo "exit $?"; tail -n 40 "$work/err1.txt"; exit 1; }
bot --seconds "$seconds" --data-dir "$work/empty" >"$work/fresh.txt" 2>"$work/err2.txt" || { echo "exit $?"; tail -n 40 "$work/err2.txt"; exit 1; }
if ! diff -r "$work/before" "$player" >/dev/null; then
  echo "the bot changed the player's data folder:"; diff -r "$work/before" "$player"; exit 1
fi
if ! cmp -s "$work/own.txt" "$work/fresh.txt"; then
  echo "the game went differently from one in an empty folder:"; cat "$work/own.txt" "$work/fresh.txt"; exit 1
fi
exit 0
