#!/usr/bin/env bash
# Installs what `make fuzz` needs besides the packages of install-deps.sh: clang and the
# runtime holding libFuzzer (libclang_rt.fuzzer), only those missing.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" clang libclang-rt-dev
