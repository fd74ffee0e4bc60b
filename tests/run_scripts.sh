#!/usr/bin/env bash
# Runs one group of playthrough scripts against the real game, headless:
# NAME.vms alone, or NAME.1.vms, NAME.2.vms ... in order on one store file
# (a fresh store for the group).
set -u
bin=$1 dir=$2 group=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shopt -s nullglob
files=("$dir/$group.vms" "$dir/$group".[0-9]*.vms)
[ ${#files[@]} -gt 0 ] || { echo "no scripts for $group"; exit 1; }
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  echo "== $(basename "$f")"
  # A first line "#!vaultmere OPTIONS" gives the script's own options.
  read -r first < "$f" || true
  opts=()
  [[ $first == '#!vaultmere '* ]] && read -r -a opts <<< "${first#\#!vaultmere }"
  "$bin" --script "$f" --store "$tmp/Wardlock.store" "${opts[@]}" || exit $?
done
