#!/bin/sh
# Stands in for vellomir so the monkey can be seen to catch each kind of fault: MONKEY_FAKE
# names the fault of this run. Started in the monkey's start folder with vellomir's options.
drive=
keys=
previous=
for word in "$@"; do
  case "$word" in C=*) drive=${word#C=} ;; esac
  [ "$previous" = --keys ] && keys=$word
  previous=$word
done
[ "$1" = convert ] && [ "$MONKEY_FAKE" = unreadable ] && { echo "not a page" >&2; exit 2; }
[ "$1" = convert ] && exit 0
case "$MONKEY_FAKE" in
  crash) kill -SEGV $$ ;;
  hang) exec sleep 60 ;;
  report) echo "runtime error: load of misaligned address" >&2 ;;
  status) exit 3 ;;
  outside) echo stolen > ../outside/FIX1.PG1 ;;
  start) echo here > page.pg1 ;;
  stray) echo half > "$drive/VMTMP001.TMP" ;;
  unreadable) echo bad > "$drive/BAD.PG1" ;;
  leak) echo "Author: READ FROM OUTSIDE" > "$(grep -m1 '^@snap' "$keys" | cut -d' ' -f2)" ;;
esac
exit 0
