#!/usr/bin/env bash
# The packer writes what it is given and lists it back; it refuses bad names, types and files
# and then writes nothing. Usage: run_packer.sh DINO_PACK
set -euo pipefail
pack="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"

printf 'Demo pack v1' > caption.txt
printf '{"level": 3}' > info.json
printf '\x89PNG\r\n\x1a\nrest' > card.png
printf 'not json' > bad.json

"$pack" demo.zpk Caption=text:caption.txt Info=json:info.json DemoCard=image:card.png
listed="$("$pack" --list demo.zpk)"
expected=$'Caption text 12\nInfo json 12\nDemoCard image 12'
[[ "$listed" == "$expected" ]] || { echo "listed: $listed"; exit 1; }

refuse() {
  local why="$1"; shift
  if out="$("$pack" refused.zpk "$@" 2>&1)"; then echo "accepted: $*"; exit 1; fi
  [[ "$out" == *"$why"* ]] || { echo "for $*: $out"; exit 1; }
  [[ ! -e refused.zpk ]] || { echo "wrote a package for $*"; exit 1; }
}
refuse "not a plain name" ../up=text:caption.txt
refuse "listed twice" A=text:caption.txt A=json:info.json
refuse "unknown type" A=script:caption.txt
refuse "no JSON document" A=json:bad.json
refuse "no PNG or JPEG" A=image:caption.txt
refuse "cannot read" A=text:missing.txt
if "$pack" --list caption.txt 2>/dev/null; then echo "listed a text file"; exit 1; fi
echo "packer ok"
