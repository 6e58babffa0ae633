#!/usr/bin/env bash
# Runs a make target (default: test) on a fresh Debian 12: a debootstrap --variant=minbase
# system with nothing but git, make and ca-certificates, into which the committed state of this
# checkout is cloned. It proves that the README's commands install every package they use,
# which a build machine that happens to have a tool cannot show.
#   scripts/test-fresh-debian.sh [TARGET]      (root, or sudo; installs debootstrap if missing)
# ARGS in the environment is passed on to make (make test-fresh TARGET=run ARGS=--version).
# At the end it prints how many packages the target installed and their installed size; after
# the run target it fails if that set holds Chromium, Emscripten or Node.js, which only the
# tests need.
# The base system is made once and kept in $VELLOMIR_FRESH_BASE (default
# /var/tmp/vellomir-fresh-debian); each run works on a copy of it, removed afterwards unless
# KEEP=1. The run's output goes to a log whose name is printed at the end.
set -euo pipefail

target=${1:-test}
checkout=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
base=${VELLOMIR_FRESH_BASE:-/var/tmp/vellomir-fresh-debian}

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=VELLOMIR_FRESH_BASE,KEEP,ARGS "$0" "$@"
fi
command -v debootstrap >/dev/null || apt-get install -y -q debootstrap >/dev/null

# The host's own Debian mirror, so that the chroot installs from where the host does.
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
mirror=${mirror:-http://deb.debian.org/debian}

if [ ! -x "$base/usr/bin/make" ]; then
  rm -rf "$base.partial"
  debootstrap --variant=minbase --include=git,make,ca-certificates bookworm "$base.partial" \
    "$mirror" >"$base.log" 2>&1 || { echo "debootstrap failed: see $base.log" >&2; exit 1; }
  mv "$base.partial" "$base"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/vellomir-fresh-XXXXXX")
log=$root.log
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
  [ "${KEEP:-0}" = 1 ] || rm -rf "$root"
}
trap cleanup EXIT

cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
[ -f /etc/apt/sources.list.d/debian.sources ] && cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
# Certificate authorities the host trusts (a proxy's, say) are the network's, not the project's.
cp -a /etc/ssl/certs/. "$root/etc/ssl/certs/"
git clone -q "$checkout" "$root/root/vellomir"
for fs in proc sys dev; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done

# The installed packages, one "NAME SIZE_KB" a line.
installed() {
  chroot "$root" dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Installed-Size}\n' |
    awk '$1 == "ii" { print $2, $3 }' | sort -k1,1
}
installed >"$root.before"

start=$(date +%s)
status=0
chroot "$root" /bin/bash -lc "cd /root/vellomir && make $(printf '%q' "$target") ARGS=$(printf '%q' "${ARGS:-}")" \
  >"$log" 2>&1 || status=$?
tail -n 8 "$log"
installed >"$root.after"
added=$(join -v 2 "$root.before" "$root.after")
echo "$added" | awk 'NF { count++; kb += $2 }
  END { printf "make '"$target"' installed %d packages, %.0f MB installed\n", count, kb / 1024 }'
if [ "$target" = run ]; then
  unwanted=$(echo "$added" | awk '$1 ~ /^(chromium|emscripten|nodejs|npm)$/ { print $1 }')
  if [ -n "$unwanted" ]; then
    echo "make run installed what only the tests need: $unwanted"
    [ $status -ne 0 ] || status=1
  else
    echo "make run installed no Chromium, Emscripten or Node.js"
  fi
fi
rm -f "$root.before" "$root.after"
echo "make $target on a fresh Debian 12: status $status after $(($(date +%s) - start)) s (log: $log)"
exit $status
