#!/usr/bin/env bash
# Renders docs/font-import.png: DejaVu Sans Bold imported at 24 and 16 lines, then set on a
# page by the text tool, headless. Run from the repository after building (build/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vellomir=${VELLOMIR:-$here/../../build/src/host/vellomir}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
"$vellomir" font-import "$font" --size 24 -o "$drive/SANS24.CHR"
"$vellomir" font-import "$font" --size 16 -o "$drive/SANS16.CHR"
"$vellomir" --headless --drive "C=$drive" --keys "$here/page.keys" \
  --screenshot "$here/../font-import.png"
