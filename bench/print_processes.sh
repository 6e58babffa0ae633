#!/bin/sh
# vellomir print to pdf: as a whole process beside netpbm's pbmtoepson on the same page: a
# text-like page (glyph rows over its top fifth), made as a PBM and converted to a page file.
# Aim: within twice pbmtoepson's time. Needs hyperfine and netpbm.
#   bench/print_processes.sh [BUILD]   (BUILD defaults to build)
set -eu
build=${1:-build}
vellomir=$(cd "$build" && pwd)/src/host/vellomir
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - <<'PAGE'
import random
random.seed(5)
width, height = 960, 1088
rows = [bytearray(width // 8) for _ in range(height)]
glyphs = [[random.getrandbits(8) & random.getrandbits(8) for _ in range(16)] for _ in range(40)]
for row in range(15):
    for column in range(4, 116):
        glyph = random.randrange(48)
        if glyph < 40:
            for line in range(16):
                rows[row * 16 + line][column] = glyphs[glyph][line]
with open("page.pbm", "wb") as pbm:
    pbm.write(b"P4\n%d %d\n" % (width, height))
    for row in rows:
        pbm.write(row)
PAGE
"$vellomir" convert page.pbm PAGE.PG1
mkdir sheets
hyperfine --warmup 3 --shell=none \
  --prepare "sh -c 'rm -f $work/sheets/*'" \
  --command-name "vellomir print --printer pdf:" \
  "$vellomir print $work/PAGE.PG1 --model 0 --paper letter --printer pdf:$work/sheets" \
  --command-name "pbmtoepson" \
  "pbmtoepson $work/page.pbm"
