#!/usr/bin/env bash
# Runs frame_clock.dino headless and checks that the wall clock moved by exactly the frame time
# waited between its two dumps (2.5 s), however long the machine took to run those frames.
# usage: run_frame_clock.sh DINO SCRIPT
set -u
dino="$1" script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
if ! "$dino" --headless --data-dir "$work/data" --seed 1 --script "$script" >"$work/out.txt" 2>&1; then
  echo "the script failed:"; cat "$work/out.txt"; exit 1
fi
clock() { grep -o '"unixTimeMs": *[0-9]*' "$1" | grep -o '[0-9]*$'; }
first=$(clock first.json) second=$(clock second.json)
if [ -z "$first" ] || [ -z "$second" ]; then
  echo "a dump lacks unixTimeMs"; exit 1
fi
if [ $((second - first)) -ne 2500 ]; then
  echo "the wall clock moved $((second - first)) ms over 2.5 s of frames"; exit 1
fi
exit 0
