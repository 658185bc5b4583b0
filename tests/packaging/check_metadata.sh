#!/usr/bin/env bash
# Checks that the hand-written metadata agrees with the project: the newest release in the
# AppStream file and the version in the manual page's header are the project's version, and
# the AppStream id is the one the files are named after.
# Usage: check_metadata.sh <project version> <application id> <data folder>
set -uo pipefail
version=$1
app_id=$2
data=$3
metainfo=$data/$app_id.metainfo.xml
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Releases are listed newest first, so the first one is the release being made.
newest=$(grep -o -m1 '<release [^>]*version="[^"]*"' "$metainfo" |
    sed 's/.*version="\([^"]*\)"/\1/')
[ "$newest" = "$version" ] ||
    fail "the newest release in $metainfo is \"$newest\", the project is $version"

id=$(grep -o -m1 '<id>[^<]*</id>' "$metainfo" | sed 's/<[^>]*>//g')
[ "$id" = "$app_id" ] || fail "$metainfo has the id \"$id\", its files are named $app_id"

launchable=$(grep -o -m1 '<launchable type="desktop-id">[^<]*<' "$metainfo" |
    sed 's/.*>\(.*\)</\1/')
[ "$launchable" = "$app_id.desktop" ] ||
    fail "$metainfo launches \"$launchable\", the desktop file is $app_id.desktop"

header=$(grep -m1 '^\.TH ' "$data/zabblo.6")
case "$header" in
*"\"Zabblo $version\""*) ;;
*) fail "the manual page's header \"$header\" does not name Zabblo $version" ;;
esac

[ $failures -eq 0 ] && echo "ok: metadata of Zabblo $version ($app_id)"
[ $failures -eq 0 ]
