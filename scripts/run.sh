#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor with the given arguments.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exe="$top/build/Pictaro15/Pictaro15"
if [ ! -x "$exe" ]; then
  echo "The editor's main window is not built yet: this command has built the libraries and tests only." >&2
  exit 1
fi
exec "$exe" "$@"
