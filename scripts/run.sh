#!/usr/bin/env bash
# Installs what is missing, builds, and starts the import wizard.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

# Install the road information system the wizard imports into, as its installer would.
build/platform/roadinfo/register/RegisterRoadInfo

# A sample source database and the place of its target, made anew on every run.
scripts/prepare-sample.sh

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a build/import/ImportGravelog
fi
exec build/import/ImportGravelog
