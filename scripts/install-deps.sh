#!/usr/bin/env bash
# Installs the Debian packages that building and testing vellomir need, only those missing;
# does nothing when all are there. Packages named as arguments are installed instead (the fuzz
# targets' compiler, say).
set -euo pipefail

if [ $# -gt 0 ]; then
  packages=("$@")
else
  packages=(
    g++ cmake make pkg-config   # the tool chain
    libsdl2-dev libpng-dev      # the window and the PNG screenshots
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth                  # a display for the window's test
    libfreetype-dev             # font-import
    libcli11-dev                # the command line's argument parser (header-only, build only)
    libqpdf-dev libpaper-dev    # pdf: sheets, on the system's paper
    libcups2-dev                # cups: queues
    cups printer-driver-cups-pdf  # the tests' own scheduler and PDF queue
    poppler-utils qpdf          # the tests read printed PDFs back and check them
    fonts-dejavu-core fonts-dejavu-extra xfonts-base  # the faces font-import's tests read
    netpbm                      # an independent MacPaint and PNG coder for tests and benches
    librsvg2-bin                # the icon's pictures
    dpkg-dev file               # the Debian package: its flags, its dependencies, CPack's file check
    desktop-file-utils groff-base  # check the menu entry and the manual page
    emscripten chromium         # make web, and its test in the headless browser
  )
  # The browser test's puppeteer-core comes from npm; a Node.js from elsewhere brings its own npm,
  # which Debian's npm package would conflict with.
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
  fi
fi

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
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
