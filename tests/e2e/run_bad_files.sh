#!/usr/bin/env bash
# Start-up with files that are there but cannot be read: a folder, a FIFO or a missing file given
# as --script must end at once with a non-zero exit and say why; a FIFO in place of the save or
# the settings must neither hang the start nor be replaced; a bot or scripted run that never gets
# its scene or its game fails with a message instead of reporting on nothing.
# usage: run_bad_files.sh DINO
set -u
dino="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
mkfifo "$work/fifo"
for script in "$work/folder" "$work/fifo" "$work/missing.dino"; do
  "$dino" --headless --data-dir "$work/data" --seed 1 --script "$script" >"$work/out.txt" 2>&1
  code=$?
  if [ "$code" -eq 0 ]; then
    echo "--script $script: expected a failure, got exit 0"; cat "$work/out.txt"; exit 1
  fi
  if ! grep -qF "cannot read script $script" "$work/out.txt"; then
    echo "--script $script: no clear message:"; cat "$work/out.txt"; exit 1
  fi
done
mkdir -p "$work/data2"
mkfifo "$work/data2/user.dino" "$work/data2/settings.json"
"$dino" --headless --data-dir "$work/data2" --seed 1 --start-game 1 --frames 30 >"$work/out.txt" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  echo "with FIFOs for the save and the settings: exit $code"; tail -n 40 "$work/out.txt"; exit 1
fi
for f in user.dino settings.json; do
  [ -p "$work/data2/$f" ] || { echo "$f was replaced"; exit 1; }
done
expect_failure() { # MESSAGE ARGS...
  local message="$1"; shift
  "$dino" --headless --data-dir "$work/data3" --seed 1 "$@" >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  if [ "$code" -eq 0 ]; then echo "$*: expected a failure, got exit 0"; cat "$work/out.txt"; exit 1; fi
  if ! grep -qF "$message" "$work/err.txt"; then echo "$*: no clear message:"; cat "$work/err.txt"; exit 1; fi
  if [ -s "$work/out.txt" ]; then echo "$*: printed a summary anyway:"; cat "$work/out.txt"; exit 1; fi
}
expect_failure "no scene 'NoSuchScene'" --bot --start-game 1 --seconds 5 --scene NoSuchScene
echo "wait 0.1" >"$work/short.dino"
expect_failure "no scene 'NoSuchScene'" --script "$work/short.dino" --scene NoSuchScene
expect_failure "the bot never reached a game" --bot --start-game 1 --frames 1
exit 0
