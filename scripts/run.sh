#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor with the given arguments.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exec "$top/build/Pictaro15/Pictaro15" "$@"
