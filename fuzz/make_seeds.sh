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
    key_script virtual_printer convert_png convert_pbm convert_macpaint drive_paths command_line \
    font_import print_page convert_write; do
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

# The command line's words, then a key script without its snaps.
unsnapped() { sed 's/@snap [^ ]*//g' "$1"; }
for script in "$root"/docs/*.keys; do
  { echo "--headless"; unsnapped "$script"; } > "$seeds/command_line/$(basename "$script")"
done
{ echo "--headless --printer pdf:x --paper a4"; unsnapped "$root/docs/printer.keys"; } \
  > "$seeds/command_line/pdf-printer.keys"
{ echo "--headless --printer file:x --screenshot s.pbm"; unsnapped "$root/docs/printer.keys"; } \
  > "$seeds/command_line/file-printer.keys"

# A choice byte (or two) before a face, a page, a table or a picture.
with_choice() {  # CHOICE FILE OUT
  { printf "$1"; cat "$2"; } > "$3"
}
for face in "$root"/tests/fixtures/fonts/*.bdf; do
  with_choice '\x17\x01' "$face" "$seeds/font_import/$(basename "$face")"
done
misc=/usr/share/fonts/X11/misc
for face in 5x7-ISO8859-1:6 6x13-ISO8859-1:12; do
  [ -f "$misc/${face%%:*}.pcf.gz" ] || continue
  { printf "\\x$(printf %02x "${face##*:}")\\x02"; gzip -dc "$misc/${face%%:*}.pcf.gz"; } \
    > "$seeds/font_import/${face%%:*}.pcf"
done
noto=/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf
[ -f "$noto" ] && with_choice '\x0f\x00' "$noto" "$seeds/font_import/noto-mono-16.ttf"
for page in "${pages[@]}"; do
  stem=$(basename "$page" .pg1)
  with_choice '\x80' "$page" "$seeds/print_page/$stem-image"
  with_choice '\x08' "$page" "$seeds/convert_write/$stem-dither"
  with_choice '\x00' "$page" "$seeds/convert_write/$stem"
done
with_choice '\x63' "$root/tests/fixtures/design/ink_across_stretches.pg1" "$seeds/print_page/all-file"
with_choice '\x1b' "$resources/printers.dat" "$seeds/print_page/table-pdf"
with_choice '\x9c' "$resources/printers.dat" "$seeds/print_page/table-settings"
for picture in "$root"/docs/main-screen.png "$root"/tests/golden/*.pbm; do
  case $picture in *.png) choice='\x01' ;; *) choice='\x02' ;; esac
  with_choice "$choice" "$picture" "$seeds/convert_write/$(basename "$picture")"
done
for picture in "$seeds"/macpaint/*.mac; do
  with_choice '\x03' "$picture" "$seeds/convert_write/$(basename "$picture")"
done
with_choice '\x14' "$resources/default.sym" "$seeds/convert_write/default.sym"
with_choice '\x05' "$resources/default.chr" "$seeds/convert_write/default.chr"
