#!/usr/bin/env bash
# Installs what is missing, builds, and starts the import wizard.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

# A sample source database and the place of its target, made anew on every run.
sample=$HOME/ImportGravelogSample
scripts/prepare-sample.sh "$sample"

# Install the road information system the wizard imports into, as its installer would, with
# its database set to the sample's target as an administrator would set it.
build/platform/roadinfo/register/RegisterRoadInfo \
  --connection-string "Provider=SQLite;Location=\"$sample/target.sqlite\""

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a build/import/ImportGravelog
fi
exec build/import/ImportGravelog
