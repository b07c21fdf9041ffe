#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder and checks the outcome.
# usage: run_script.sh DINO SCRIPT EXPECTED_EXIT [--text TEXT_IN_OUTPUT] [--file FILE_WRITTEN]
#                      [--contains FILE TEXT]... [--scene NAME] [--demo-ui LAYER]
# --contains (repeatable) checks that a file the script wrote (a dump) holds TEXT, e.g.
# '"clicks": 1'.
set -u
dino="$1" script="$2" expected_exit="$3"
shift 3
expected_text="" expected_file=""
contains=()
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --text) expected_text="$2"; shift 2 ;;
    --file) expected_file="$2"; shift 2 ;;
    --contains) contains+=("$2" "$3"); shift 3 ;;
    --scene) extra+=(--scene "$2"); shift 2 ;;
    --demo-ui) extra+=(--demo-ui "$2"); shift 2 ;;
    *) echo "run_script.sh: unknown argument $1"; exit 2 ;;
  esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$dino" --headless --data-dir "$work/data" --seed 1 --script "$script" "${extra[@]}" >"$work/out.txt" 2>&1
code=$?
if [ "$code" -ne "$expected_exit" ]; then
  echo "expected exit $expected_exit, got $code"; cat "$work/out.txt"; exit 1
fi
if [ -n "$expected_text" ] && ! grep -qF -- "$expected_text" "$work/out.txt"; then
  echo "output lacks: $expected_text"; cat "$work/out.txt"; exit 1
fi
if [ -n "$expected_file" ] && [ ! -s "$work/$expected_file" ]; then
  echo "missing $expected_file"; cat "$work/out.txt"; exit 1
fi
for ((i = 0; i < ${#contains[@]}; i += 2)); do
  file="${contains[i]}" text="${contains[i+1]}"
  if ! grep -qF -- "$text" "$work/$file" 2>/dev/null; then
    echo "$file lacks: $text"; cat "$work/out.txt"; exit 1
  fi
done
exit 0
