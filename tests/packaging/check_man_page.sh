#!/usr/bin/env bash
# Formats a manual page (plain or gzip-compressed) the way man-db shows it and fails on any
# warning from groff, such as an unknown macro, a bad escape or a line that cannot be broken.
# Usage: check_man_page.sh <page>
set -uo pipefail
page=$1
if ! command -v man >/dev/null; then
    echo "SKIP: man is not installed (Debian package man-db)"
    exit 77
fi
if [ ! -s "$page" ]; then
    echo "FAIL: $page is missing or empty"
    exit 1
fi
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
    printf '%s\n' "$warnings"
    echo "FAIL: formatting $page gave the warnings above (exit status $status)"
    exit 1
fi
# The NAME section is what apropos and whatis index: "name \- summary" on one line.
name_line=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -A1 '^NAME' | tail -n1)
if ! grep -q '^ *zabblo - ' <<<"$name_line"; then
    echo "FAIL: $page has no NAME line \"zabblo - ...\""
    exit 1
fi
echo "ok: $page"
