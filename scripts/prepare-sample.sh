#!/usr/bin/env bash
# Makes the wizard's sample, anew on every run, in $HOME/ImportGravelogSample (or the folder
# given as $1): gravelog.fdb, a Gravelog source database with a few roads and their objects
# built from the import tests' fixture scripts (user SYSDBA, password plumtower), and
# target.sqlite, an empty SQLite file that the road information system sets up as its database
# when the wizard first connects to it.
set -euo pipefail
cd "$(dirname "$0")/.."

sample=${1:-$HOME/ImportGravelogSample}
rm -rf "$sample"
mkdir -p "$sample"

script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  printf "SET NAMES WIN1251;\nSET SQL DIALECT 3;\n"
  printf "CREATE DATABASE '%s' USER 'SYSDBA' PASSWORD 'plumtower' DEFAULT CHARACTER SET WIN1251;\n" \
    "$sample/gravelog.fdb"
  cat import/tests/fixtures/source_schema.sql import/tests/fixtures/source_roads.sql
} | iconv -f UTF-8 -t WINDOWS-1251 >"$script"
isql-fb -q -b -i "$script"
: >"$sample/target.sqlite"

echo "Sample source: $sample/gravelog.fdb (user SYSDBA, password plumtower)"
echo "Sample target: $sample/target.sqlite"
