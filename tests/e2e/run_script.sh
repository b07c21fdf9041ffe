#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder and checks the outcome.
# usage: run_script.sh DINO SCRIPT EXPECTED_EXIT [--text TEXT_IN_OUTPUT] [--file FILE_WRITTEN]
#                      [--contains FILE TEXT]... [--scene NAME] [--demo-ui LAYER] [--arg ARG]...
#                      [--next SCRIPT [--next-exit CODE]]... [--user FILE] [--tz ZONE] [--log-server]
#                      [--notice FILE] [--log-hit TEXT]... [--feedback-server] [--feedback-hit TEXT]...
# --contains (repeatable) checks that a file the script wrote (a dump) holds TEXT, e.g.
# '"clicks": 1'. --arg passes ARG to the game. --next runs a further script afterwards in the
# same data folder (a relaunch), with the same arguments; it must exit with EXPECTED_EXIT too,
# unless a --next-exit right after it gives its own code (a crash, 137, then a relaunch that
# ends well: `crash.dino 137 --next relaunch.dino --next-exit 0`). --user installs
# FILE as the save record "user.dino" before the first run; --tz sets the time zone.
# --log-server starts a loopback event log (the SDK's logBaseUrl points at it) and --log-hit
# checks that a request path it received holds TEXT; --notice serves FILE as the update notice
# over HTTPS with a CA made for the run (the game trusts it through --ca-file).
# --feedback-server starts a loopback feedback form (the SDK's feedbackUrl points at it) and
# --feedback-hit checks that what it received (the path, then one decoded field a line) holds
# TEXT.
# Every run's event log and feedback form point at loopback, so no script reaches the network.
set -u
dino="$1" script="$2" expected_exit="$3"
shift 3
here="$(cd "$(dirname "$0")" && pwd)"
expected_text="" expected_file="" user_file="" log_server=0 notice="" feedback_server=0
contains=() extra=() scripts=("$script") exits=("$expected_exit") log_hits=() feedback_hits=()
while [ $# -gt 0 ]; do
  case "$1" in
    --text) expected_text="$2"; shift 2 ;;
    --file) expected_file="$2"; shift 2 ;;
    --contains) contains+=("$2" "$3"); shift 3 ;;
    --scene) extra+=(--scene "$2"); shift 2 ;;
    --demo-ui) extra+=(--demo-ui "$2"); shift 2 ;;
    --arg) extra+=("$2"); shift 2 ;;
    --next) scripts+=("$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"); exits+=("$expected_exit"); shift 2 ;;
    --next-exit)
      [ "${#scripts[@]}" -gt 1 ] || { echo "run_script.sh: --next-exit must follow a --next"; exit 2; }
      exits[${#exits[@]}-1]="$2"; shift 2 ;;
    --user) user_file="$2"; shift 2 ;;
    --tz) export TZ="$2"; shift 2 ;;
    --log-server) log_server=1; shift ;;
    --notice) notice="$2"; shift 2 ;;
    --log-hit) log_hits+=("$2"); shift 2 ;;
    --feedback-server) feedback_server=1; shift ;;
    --feedback-hit) feedback_hits+=("$2"); shift 2 ;;
    *) echo "run_script.sh: unknown argument $1"; exit 2 ;;
  esac
done
work="$(mktemp -d)"
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
mkdir -p "$work/data"
[ -n "$user_file" ] && cp "$user_file" "$work/data/user.dino"

# Starts the helper and sets helper_port once it listens.
helper_port=""
start_helper() {
  local name="$1"; shift
  python3 "$here/helper_server.py" --port-file "$work/$name.port" --hits "$work/$name.hits" "$@" \
    >"$work/$name.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 1 100); do
    if [ -s "$work/$name.port" ]; then
      helper_port="$(cat "$work/$name.port")"
      return 0
    fi
    sleep 0.05
  done
  echo "run_script.sh: the $name helper did not start"; cat "$work/$name.log"
  exit 1
}

log_url="http://127.0.0.1:9/log" # refused at once: nothing leaves the machine
if [ "$log_server" -eq 1 ]; then
  start_helper log
  log_url="http://127.0.0.1:$helper_port/log"
fi
feedback_url="http://127.0.0.1:9/formResponse"
if [ "$feedback_server" -eq 1 ]; then
  start_helper feedback
  feedback_url="http://127.0.0.1:$helper_port/form/formResponse"
fi
if [ -n "$notice" ]; then
  tls="$work/tls"
  mkdir -p "$tls"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=DinoE2ECA -keyout "$tls/ca.key" -out "$tls/ca.pem" >/dev/null 2>&1 &&
    openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout "$tls/server.key" -out "$tls/server.csr" >/dev/null 2>&1 &&
    printf 'subjectAltName=IP:127.0.0.1\n' >"$tls/san.ext" &&
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
      -extfile "$tls/san.ext" -out "$tls/server.pem" >/dev/null 2>&1 || { echo "openssl failed"; exit 1; }
  start_helper notice --tls "$tls/server.pem" "$tls/server.key" --notice "$notice"
  extra+=(--ca-file "$tls/ca.pem" --scene-field "ZuGameConfig.urlCheck=https://127.0.0.1:$helper_port/notice")
fi

for i in "${!scripts[@]}"; do
  run="${scripts[i]}"
  "$dino" --headless --data-dir "$work/data" --seed 1 --config "logBaseUrl=$log_url" \
    --config "feedbackUrl=$feedback_url" --script "$run" "${extra[@]}" \
    >"$work/out.txt" 2>&1
  code=$?
  if [ "$code" -ne "${exits[i]}" ]; then
    echo "$(basename "$run"): expected exit ${exits[i]}, got $code"; cat "$work/out.txt"; exit 1
  fi
done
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
for text in "${log_hits[@]}"; do
  if ! grep -qF -- "$text" "$work/log.hits" 2>/dev/null; then
    echo "the event log received no request with: $text"; cat "$work/log.hits" 2>/dev/null; cat "$work/out.txt"; exit 1
  fi
done
for text in "${feedback_hits[@]}"; do
  if ! grep -qxF -- "$text" "$work/feedback.hits" 2>/dev/null; then
    echo "the feedback form received no line: $text"; cat "$work/feedback.hits" 2>/dev/null; cat "$work/out.txt"; exit 1
  fi
done
exit 0
