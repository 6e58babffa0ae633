#!/usr/bin/env bash
# Whole processes of vellomir beside the tools that do the same job, pair by pair in one run:
# a MacPaint picture to PBM (netpbm's macptopbm), a page printed to a file (pbmtoepson), a
# page to PNG (pnmtopng), a headless start and exit (an empty C++ program), and the batch
# conversion of 100 pages to PNG on 1, 2 and all the processors. The peers and hyperfine are
# installed here when missing (Debian's packages). Not part of make test: run it by hand on a
# Release build and read the ratios, not the times (the machines are shared).
#
#   bench/processes.sh [VELLOMIR]   (default: build/src/host/vellomir, which make test builds)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
vellomir=$(realpath "${1:-$here/build/src/host/vellomir}")
[[ -x $vellomir ]] || { echo "no vellomir at $vellomir: build it (make test, or cmake at Release)" >&2; exit 2; }

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v macptopbm >/dev/null && command -v pbmtoepson >/dev/null &&
  command -v pnmtopng >/dev/null || missing+=(netpbm)
command -v g++ >/dev/null || missing+=(g++)
if ((${#missing[@]})); then
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The pictures: lines of text as a page, a MacPaint picture and their PBMs.
for i in $(seq 1 80); do echo "Line $i: the quick brown fox jumps over the lazy dog, page $i"; done |
  pbmtext >text.pbm 2>/dev/null
pamcut -left 0 -top 0 -width 960 -height 1088 -pad text.pbm >page.pbm
pamcut -left 0 -top 0 -width 576 -height 720 -pad text.pbm >mac.pbm
"$vellomir" convert page.pbm PAGE.PG1
"$vellomir" convert mac.pbm PICTURE.MAC
mkdir many
for i in $(seq -w 1 100); do cp PAGE.PG1 "many/P$i.PG1"; done
pages=(many/P*.PG1)

# The empty program: what any C++ process costs to start and end.
echo 'int main() { return 0; }' >empty.cpp
g++ -O2 -o empty empty.cpp

# Each pair in one hyperfine run, vellomir first: the summary says how many times the one is
# faster than the other. The peers write their standard output to a file, as a user would.
pair() {
  local name=$1 ours=$2 theirs=$3
  echo "== $name"
  hyperfine -N --warmup 3 --runs "${RUNS:-30}" --output "$work/peer-output" \
    --export-markdown "$work/$name.md" -n vellomir "$ours" -n peer "$theirs" |
    sed -n '/Summary/,$p'
  tail -n 2 "$work/$name.md"
}

pair macpaint-to-pbm "$vellomir convert PICTURE.MAC ours.pbm" "macptopbm PICTURE.MAC"
pair print-to-file "$vellomir print PAGE.PG1 --printer file:$work/ours.prn" "pbmtoepson page.pbm"
pair page-to-png "$vellomir convert PAGE.PG1 ours.png" "pnmtopng page.pbm"
pair headless-start "$vellomir --headless --drive C=$work" "$work/empty"

# The batch: one process for 100 pages, its workers as many as the processors it may use.
processors=$(nproc)
runs=(-n "1 processor" "taskset -c 0 $vellomir convert --to png ${pages[*]}")
if ((processors > 2)); then
  runs+=(-n "2 processors" "taskset -c 0,1 $vellomir convert --to png ${pages[*]}")
fi
runs+=(-n "$processors processors" "taskset -c 0-$((processors - 1)) $vellomir convert --to png ${pages[*]}")
echo "== 100 pages to PNG on 1, 2 and $processors processors"
hyperfine -N --warmup 2 --runs "${RUNS:-30}" --export-markdown "$work/batch.md" "${runs[@]}" |
  sed -n '/Summary/,$p'
cat "$work/batch.md"
