#!/usr/bin/env bash
# Runs a validator and fails when it fails. With --silent, anything it prints fails too,
# for validators that print warnings and hints but still exit with success.
# Usage: run_validator.sh [--silent] <Debian package of the tool> <command> [arguments...]
set -uo pipefail
silent=false
if [ "$1" = --silent ]; then
    silent=true
    shift
fi
package=$1
shift
if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (Debian package $package)"
    exit 77
fi
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ $status -ne 0 ]; then
    echo "FAIL: $1 exited with status $status"
    exit 1
fi
if $silent && [ -n "$output" ]; then
    echo "FAIL: $1 reported the findings above"
    exit 1
fi
