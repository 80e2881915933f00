#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server on 127.0.0.1 and runs
# every test with CTest. The server lives in a temporary folder and is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pg_dir=$(mktemp -d /tmp/roaddata-pg.XXXXXX)
chown postgres "$pg_dir"
pg_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo 55432)

stop_server() {
  runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_server EXIT

runuser -u postgres -- "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U postgres -E UTF8 >/dev/null
runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
  -o "-h 127.0.0.1 -p $pg_port -k $pg_dir" start >/dev/null

# The target-database tests read where the server is from these two variables.
export ROADDATA_TEST_PG_HOST=127.0.0.1
export ROADDATA_TEST_PG_PORT=$pg_port

cd build
ctest --output-on-failure --parallel "$(nproc)"

# The same readers of stored bytes under AddressSanitizer and UBSan, with their fuzz targets.
cd ..
scripts/test-sanitized.sh
