#!/usr/bin/env bash
# The casual bot with its per-game log: the run ends well, every log line has the documented
# shape, the first game's play time is the summary's gameSeconds, and the same seed plays the
# same games again.
# usage: run_bot_log.sh DINO SECONDS SEED
set -u
dino="$1" seconds="$2" seed="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  "$dino" --headless --bot --bot-skill casual --start-game 1 --seconds "$seconds" --seed "$seed" \
    --data-dir "$work/data$n" --bot-log "$work/games$n.jsonl" >"$work/out$n.txt" 2>"$work/err$n.txt" || {
    echo "run $n: exit $?"; tail -n 40 "$work/err$n.txt"; exit 1; }
done
[ -s "$work/games1.jsonl" ] || { echo "no game in the log"; exit 1; }
kind='(CRAZY_DINO|METEOR_RAIN|DINO_CIRCLE|DINO_BOSS)'
num='-?[0-9]+(\.[0-9]+)?'
up="\[${num},[0-9]+,[0-9]+,[0-9]+\]"
shape="^\{\"game\":[1-9][0-9]*,\"seconds\":${num},\"over\":(true|false),\"death\":\"(ENEMY|BOSS|METEOR|NONE)\",\"kills\":[0-9]+,\"gold\":-?[0-9]+,\"levelUps\":\[(${up}(,${up})*)?\],\"frenzies\":\[(\[${num},\"${kind}\"\](,\[${num},\"${kind}\"\])*)?\]\}$"
if grep -Evq "$shape" "$work/games1.jsonl"; then
  echo "log lines with the wrong shape:"; grep -Ev "$shape" "$work/games1.jsonl"; exit 1
fi
first=$(head -n 1 "$work/games1.jsonl" | sed -E 's/.*"seconds":([0-9.]+).*/\1/')
summary=$(sed -E 's/.*"gameSeconds":([0-9.]+).*/\1/' "$work/out1.txt")
[ "$first" = "$summary" ] || { echo "first game $first s, summary gameSeconds $summary"; exit 1; }
cmp -s "$work/games1.jsonl" "$work/games2.jsonl" || {
  echo "the same seed played differently:"; cat "$work/games1.jsonl" "$work/games2.jsonl"; exit 1; }
cat "$work/out1.txt"
exit 0
