#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite (both database engines).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
./scripts/install-deps.sh
./scripts/build.sh

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# Loopback servers the tests need; stopped on every exit path.
PGDIR=$(mktemp -d /tmp/orvo-pg.XXXXXX)
cleanup() { "$ROOT"/scripts/pg-test-server.sh stop "$PGDIR" || true; }
trap cleanup EXIT
export ORVO_TEST_PG=$(./scripts/pg-test-server.sh start "$PGDIR" "${ORVO_TEST_PG_PORT:-54329}")
export ORVO_REQUIRE_PG=1

cd build
ctest --output-on-failure -j "$(nproc)" "$@"
