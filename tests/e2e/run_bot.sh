#!/usr/bin/env bash
# Runs the bot headless in a fresh data folder and checks that it ends well and that stdout is
# exactly one JSON summary line with every key and value type. With --screenshot it also runs
# the same seed with a screenshot of the last frame and progress lines, which must play the same
# game, write the picture and print the lines.
# usage: run_bot.sh DINO SECONDS SEED [--screenshot]
set -u
dino="$1" seconds="$2" seed="$3" shot="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$dino" --headless --bot --start-game 1 --seconds "$seconds" --seed "$seed" --data-dir "$work/data" \
  >"$work/out.txt" 2>"$work/err.txt"
code=$?
if [ "$code" -ne 0 ]; then
  echo "expected exit 0, got $code"; tail -n 40 "$work/err.txt"; exit 1
fi
lines=$(wc -l <"$work/out.txt")
if [ "$lines" -ne 1 ]; then
  echo "expected one line on stdout, got $lines:"; cat "$work/out.txt"; exit 1
fi
kind='"(CRAZY_DINO|METEOR_RAIN|DINO_CIRCLE|DINO_BOSS)"'
shape="^\{\"level\":[1-9][0-9]*,\"kills\":[0-9]+,\"bestStreak\":[0-9]+,\"frenzies\":\[(${kind}(,${kind})*)?\],\"revives\":[0-9]+,\"bonuses\":[0-9]+,\"gameOver\":(true|false),\"rounds\":[0-9]+,\"gold\":[0-9]+,\"gameSeconds\":[0-9]+\.[0-9]+\}$"
if ! grep -Eq "$shape" "$work/out.txt"; then
  echo "summary line has the wrong shape:"; cat "$work/out.txt"; exit 1
fi
if [ "$shot" = "--screenshot" ]; then
  "$dino" --headless --bot --start-game 1 --seconds "$seconds" --seed "$seed" --data-dir "$work/data2" \
    --screenshot "$work/last.png" --progress 5 >"$work/shot.txt" 2>"$work/err2.txt" || {
    echo "with --screenshot: exit $?"; tail -n 40 "$work/err2.txt"; exit 1; }
  if ! cmp -s "$work/out.txt" "$work/shot.txt"; then
    echo "with --screenshot the game went differently:"; cat "$work/out.txt" "$work/shot.txt"; exit 1
  fi
  [ -s "$work/last.png" ] || { echo "no screenshot written"; exit 1; }
  # Progress lines go to stderr, one per 5 s mark once the game runs, and change nothing.
  if ! grep -Eq '^progress: +10 s  level [1-9][0-9]*  kills [0-9]+  frenzy ' "$work/err2.txt"; then
    echo "no progress line for 10 s:"; grep '^progress' "$work/err2.txt"; exit 1
  fi
fi
cat "$work/out.txt"
exit 0
