#!/usr/bin/env bash
# Builds everything and starts the engine on the shipped content.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" "$top/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 1
fi
# Without arguments the demo round opens in the developer console.
if [ $# -eq 0 ]; then
  set -- "GoldRush.q7s" "Anna.q7p"
fi
exec "$top/build/game/Vexil.q7x" "$@"
