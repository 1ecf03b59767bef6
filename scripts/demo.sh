#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo work folder and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

DEMO=${ORVO_DEMO_DIR:-$PWD/build/demo}
mkdir -p "$DEMO"

# A ready configuration (local database, start lines in the program log) unless there is one.
if [ ! -f "$DEMO/OrvoWinZe.INI" ]; then
  cp app/demo/OrvoWinZe.INI "$DEMO/OrvoWinZe.INI"
fi

# The demo's table settings (list layouts and captions of the address and order lists).
if [ ! -d "$DEMO/ORVODATA" ]; then
  cp -r app/demo/ORVODATA "$DEMO/ORVODATA"
fi

# The demo's report files (the firm's own reports live in the work folder).
if [ ! -d "$DEMO/REPORTS" ]; then
  cp -r app/demo/REPORTS "$DEMO/REPORTS"
fi

# Demo database (SQLite) with about 1,000 orders: <work folder>/<DataPath>/<AliasName>.sqlite
DEMO_DB="$DEMO/DataBase/OrvoWin.sqlite"
if [ ! -f "$DEMO_DB" ]; then
  ./build/bin/orvo-demodata --sqlite "$DEMO_DB" --orders "${ORVO_DEMO_ORDERS:-1000}"
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the program in a virtual display:" >&2
  echo "  xvfb-run -a $0" >&2
  echo "or without any window system:" >&2
  echo "  QT_QPA_PLATFORM=offscreen $0" >&2
  exit 1
fi
exec ./build/bin/OrvoWinZe "WORKPATH=$DEMO" STATION=1 "$@"
