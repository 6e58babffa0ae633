#!/usr/bin/env bash
# Installs the Debian packages of one set, only those missing; does nothing when all are there.
#   scripts/install-deps.sh run       building and running the program (make run, make install)
#   scripts/install-deps.sh package   the run set and what the Debian package is built with
#   scripts/install-deps.sh test      everything: the tests, the web page and its browser, the
#                                     package's checks (make test and the other targets)
#   scripts/install-deps.sh --list SET   prints the set's packages, one a line, and installs nothing
# Other arguments are packages to install instead (the fuzz targets' compiler, say).
set -euo pipefail

run_set=(
  g++ cmake make pkg-config   # the tool chain
  libsdl2-dev libpng-dev      # the window and the PNG screenshots
  libfreetype-dev             # font-import
  libcli11-dev                # the command line's argument parser (header-only, build only)
  libqpdf-dev libpaper-dev    # pdf: sheets, on the system's paper
  libcups2-dev                # cups: queues
  librsvg2-bin                # the icon's pictures
)
package_set=(
  "${run_set[@]}"
  dpkg-dev file               # the Debian package: its flags, its dependencies, CPack's file check
)
test_set=(
  "${package_set[@]}"
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth                  # a display for the window's test
  fonts-dejavu-core fonts-dejavu-extra xfonts-base  # the faces font-import's tests read
  netpbm                      # an independent MacPaint and PNG coder for tests and benches
  cups printer-driver-cups-pdf  # the tests' own scheduler and PDF queue
  poppler-utils qpdf          # the tests read printed PDFs back and check them
  desktop-file-utils groff-base  # check the menu entry and the manual page
  appstream lintian           # check the AppStream metainfo and the package as Debian would
  emscripten chromium         # make web, and its test in the headless browser
)

# set_packages NAME: the packages of set NAME in `packages`.
set_packages() {
  case $1 in
    run) packages=("${run_set[@]}") ;;
    package) packages=("${package_set[@]}") ;;
    test)
      packages=("${test_set[@]}")
      # The browser test's puppeteer-core comes from npm; a Node.js from elsewhere brings its
      # own npm, which Debian's npm package would conflict with.
      if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        packages+=(nodejs npm)
      fi
      ;;
    *) return 1 ;;
  esac
}

if [ "${1:-}" = --list ]; then
  set_packages "${2:-}" || { echo "install-deps.sh --list: no set '${2:-}' (run, package, test)" >&2; exit 2; }
  printf '%s\n' "${packages[@]}"
  exit 0
fi
if [ $# -eq 0 ]; then
  set -- test
fi
if [ $# -eq 1 ] && set_packages "$1"; then
  set_name=$1
else
  set_name=
  packages=("$@")
fi
# The run set is all a newcomer needs for the window: their recommendations (documentation,
# other tool chains) are left out.
apt_options=()
[ "$set_name" = run ] && apt_options+=(--no-install-recommends)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${apt_options[@]}" "${missing[@]}"
