#!/usr/bin/env bash
# make run: starts the built program with its drive C: and its printed sheets outside the
# checkout, so that a session's designs, fonts and prints never land among the sources.
#   scripts/run-vellomir.sh BINARY BUILD_DIR [vellomir's options...]
# C: is the Vellomir folder of the documents (--desktop), or BUILD_DIR/drive where there is no
# home folder to make it in; the virtual printer's sheets go to BUILD_DIR/printed. A --drive C=
# or a --printer among the options wins.
set -euo pipefail

binary=$1
build=$2
shift 2

own_drive=0
own_printer=0
previous=
for word in "$@"; do
  case $previous/$word in
    --drive/[Cc]=* | */--drive=[Cc]=*) own_drive=1 ;;
  esac
  case $word in
    --printer | --printer=*) own_printer=1 ;;
  esac
  previous=$word
done

options=()
if [ $own_drive = 0 ]; then
  if [ -n "${HOME:-}" ] && [ -d "$HOME" ] && [ -w "$HOME" ]; then
    options+=(--desktop)
  else
    mkdir -p "$build/drive"
    options+=(--drive "C=$build/drive")
  fi
fi
if [ $own_printer = 0 ]; then
  mkdir -p "$build/printed"
  options+=(--printer "image:$build/printed")
fi
exec "$binary" "${options[@]}" "$@"
