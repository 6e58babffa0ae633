#!/usr/bin/env bash
# Makes the seed corpus of every fuzz target in BUILD/fuzz-seeds/NAME from the tests' fixtures,
# the built resources and the few inputs in fuzz/seeds, with the fuzz build's own vellomir for
# the pictures and printer streams that the tests make in code.
#   fuzz/make_seeds.sh BUILD
set -euo pipefail

build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=$build/fuzz-seeds
vellomir=$build/src/host/vellomir
resources=$build/resources
pages=("$root"/tests/fixtures/design/*.pg1)

rm -rf "$seeds"
for name in page_file template font macpaint printshop printmaster settings printer_table \
    key_script virtual_printer convert_png convert_pbm convert_macpaint drive_paths; do
  mkdir -p "$seeds/$name"
done

cp "${pages[@]}" "$seeds/page_file/"
cp "$resources/default.sym" "$seeds/template/"
cp "$resources/default.chr" "$root"/tests/fixtures/fonts/* "$seeds/font/"
cp "$resources/printers.dat" "$seeds/printer_table/"
for library in printshop printmaster; do
  cp "$resources/default.sym" "$resources/rulers.dat" "$seeds/$library/"
done
for index in 0 1 5 11 12 255; do
  printf "\\x$(printf %02x "$index")" > "$seeds/settings/index-$index"
done
cp "$root"/docs/*.keys "$root/fuzz/seeds/key_script.txt" "$seeds/key_script/"
cp "$root"/docs/*.png "$seeds/convert_png/"
cp "$root"/tests/golden/*.pbm "$seeds/convert_pbm/"
cp "$root/fuzz/seeds/drive_paths.txt" "$seeds/drive_paths/"

# MacPaint documents, wrapped and bare, and printer streams of several models.
for page in "${pages[@]}"; do
  stem=$(basename "$page" .pg1)
  if "$vellomir" convert "$page" "$seeds/macpaint/$stem.mac" >/dev/null 2>&1; then
    tail -c +129 "$seeds/macpaint/$stem.mac" > "$seeds/macpaint/$stem-bare.mac"
  fi
done
cp "$seeds"/macpaint/* "$seeds/convert_macpaint/"
for model in 0 3 8 11; do
  "$vellomir" print "$root/tests/fixtures/design/ink_across_stretches.pg1" --model "$model" \
    --resources "$resources" --printer "file:$seeds/virtual_printer/model-$model.prn" \
    >/dev/null 2>&1 || true
done
