#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for SECONDS each (the targets that run the whole
# program or a subcommand for WHOLE_SECONDS), JOBS at a time, from its seeds
# and the corpus earlier runs kept, and prints each target's executions and findings. A
# crash, a sanitizer report, a leak, a run of over a second or of over 2 GB is a finding,
# kept as BUILD/fuzz-findings/NAME/KIND-HASH until the next run; the status is 1 when there
# is one.
#   fuzz/run.sh BUILD SECONDS WHOLE_SECONDS JOBS [NAME...]
set -uo pipefail

build=$1
seconds=$2
whole_seconds=$3
jobs=$4
shift 4
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(page_file template font macpaint printshop printmaster settings printer_table
    key_script virtual_printer convert_png convert_pbm convert_macpaint drive_paths command_line
    font_import print_page convert_write)
fi

"$root/fuzz/make_seeds.sh" "$build"

whole=" page_file template font macpaint printshop printmaster settings printer_table "
whole+=" command_line font_import print_page convert_write "

run_one() {
  local build=$1 seconds=$2 whole_seconds=$3 whole=$4 name=$5
  case $whole in *" $name "*) seconds=$whole_seconds ;; esac
  local corpus=$build/fuzz-corpus/$name findings=$build/fuzz-findings/$name
  rm -rf "$findings"  # a run's findings are its own
  mkdir -p "$corpus" "$findings"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$build/fuzz-seeds/$name" > "$build/fuzz-logs/$name.log" 2>&1
}
export -f run_one

mkdir -p "$build/fuzz-logs"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ "$build" "$seconds" "$whole_seconds" \
  "$whole" {}

status=0
printf '%-18s %14s %8s  %s\n' target executions seconds findings
for name in "${targets[@]}"; do
  log=$build/fuzz-logs/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  found=$(find "$build/fuzz-findings/$name" -type f | wc -l)
  if [ -z "$runs" ] || [ "$found" -gt 0 ] || grep -q "ERROR: libFuzzer\|==ERROR\|runtime error" "$log"; then
    status=1
  fi
  printf '%-18s %14s %8s  %s\n' "$name" "${runs:-?}" "${took:-?}" \
    "$([ "$found" -gt 0 ] && ls "$build/fuzz-findings/$name" | tr '\n' ' ' || echo none)"
done
[ $status -eq 0 ] || echo "Findings (or a target that did not run): see $build/fuzz-logs/ and $build/fuzz-findings/"
exit $status
