#!/usr/bin/env bash
# Makes the Debian package of a build with CPack and checks it without installing it on this
# system: its control fields and declared dependencies, its contents and their owners and
# modes, its checksums, and that the binary unpacked into a scratch root runs.
# Usage: check_package.sh <cpack> <build folder> <version> <application id> <scratch folder>
set -uo pipefail
cpack=$1
build=$2
version=$3
app_id=$4
scratch=$5
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool#*:})"
        exit 77
    fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack could not make the package"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/zabblo_${version}-1_$arch.deb
if [ ! -f "$deb" ]; then
    ls -l "$scratch/out"
    echo "FAIL: cpack made no $deb"
    exit 1
fi

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zabblo ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version-1" ] || fail "Version is \"$(field Version)\", not $version-1"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\""
[ "$(field Section)" = games ] || fail "Section is \"$(field Section)\", not games"
[ "$(field Priority)" = optional ] || fail "Priority is \"$(field Priority)\""
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer \"$(field Maintainer)\" is not \"Name <address>\""
[ "$(field Homepage)" = "https://zabblo.example.org/" ] || fail "Homepage is \"$(field Homepage)\""
description=$(field Description)
summary=$(printf '%s\n' "$description" | head -n1)
if [ -z "$summary" ] || [ ${#summary} -gt 80 ]; then
    fail "the description's first line \"$summary\" is empty or too long"
fi
[ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] || fail "the description has no long text"
while IFS= read -r line; do
    [ ${#line} -lt 80 ] || fail "the description's line \"$line\" is 80 columns or longer"
done < <(printf '%s\n' "$description" | tail -n +2)

# Dependencies: dpkg-shlibdeps adds those of the libraries the binary links; the rest are
# declared by hand, as it cannot see them: Qt's X11 platform plugin and the dialogs' fonts
# here, the music library's below.
depends=$(field Depends)
groups=()
while IFS= read -r group; do
    # Only the names count here: versions, architecture qualifiers and spaces go.
    groups+=("$(printf '%s' "$group" |
        sed -e 's/([^)]*)//g' -e 's/:any//g' -e 's/  */ /g' -e 's/^ //' -e 's/ $//')")
done < <(printf '%s\n' "$depends" | tr ',' '\n')
has_group() {
    local group
    for group in "${groups[@]}"; do
        [ "$group" = "$1" ] && return 0
    done
    return 1
}
for wanted in qt6-qpa-plugins "fonts-liberation2 | fonts-dejavu-core"; do
    has_group "$wanted" || fail "Depends lacks \"$wanted\": $depends"
done
# dpkg-shlibdeps writes a minimum version for every library; without one, it did not run.
printf '%s\n' "$depends" | grep -q 'libc6 (>= ' ||
    fail "Depends has no versioned libc6: dpkg-shlibdeps did not run"

# The package that holds a file, looked up with and without /usr in front, as Debian lists
# some libraries under /lib and others under /usr/lib.
owner_of() {
    local path owner
    for path in "$1" "${1#/usr}" "/usr${1#/usr}"; do
        owner=$(dpkg-query -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
        if [ -n "$owner" ]; then
            echo "$owner"
            return
        fi
    done
}

# The package of every library that the built binary links directly must be declared, and
# so must those of the music library, which the binary carries inside and loads at run time.
for object in "$build/app/zabblo" "$build/musiclib/libbassmod.so"; do
    needed=$(readelf -d "$object" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$needed" ] || fail "cannot read the libraries $object links"
    for soname in $needed; do
        # ldd shows "name => path", or only the path for the dynamic loader.
        path=$(ldd "$object" | awk -v name="$soname" \
            '$1 == name && $2 == "=>" { print $3 } $1 ~ "/" name "$" { print $1 }')
        package=
        [ -n "$path" ] && package=$(owner_of "$path")
        if [ -z "$package" ]; then
            fail "no installed package holds $soname ($path), which $object links"
        elif ! has_group "$package"; then
            fail "Depends lacks $package, which holds $soname for $object"
        fi
    done
done

# Every group must name a real package: at least one of its alternatives is installed here,
# where the game was built and runs.
for group in "${groups[@]}"; do
    installed=false
    for alternative in ${group//|/ }; do
        if dpkg-query -W -f='${Status}\n' "$alternative" 2>/dev/null |
            grep -q 'install ok installed'; then
            installed=true
        fi
    done
    $installed ||
        fail "no package of the dependency \"$group\" is installed here: is the name right?"
done

# Contents: everything under /usr, owned by root, with the usual modes.
contents=$(dpkg-deb --contents "$deb")
while read -r mode owner _size _date _time path _rest; do
    case "$path" in
    ./ | ./usr/*) ;;
    *) fail "the package puts \"$path\" outside /usr" ;;
    esac
    [ "$owner" = root/root ] || fail "$path belongs to $owner, not root/root"
    case "$mode:$path" in
    drwxr-xr-x:* | -rwxr-xr-x:./usr/bin/* | -rw-r--r--:./usr/share/*) ;;
    *) fail "$path has the mode $mode" ;;
    esac
done <<<"$contents"
for path in ./usr/bin/zabblo ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/man/man6/zabblo.6.gz \
    ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/doc/zabblo/changelog.Debian.gz; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

# Unpacked into a scratch root, never onto this system: the checksums hold, the binary is
# stripped and runs.
root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
dpkg-deb -e "$deb" "$scratch/control" || fail "dpkg-deb -e failed"
if [ -f "$scratch/control/md5sums" ]; then
    (cd "$root" && md5sum --quiet -c "$scratch/control/md5sums") ||
        fail "the package's md5sums do not match its files"
else
    fail "the package has no md5sums"
fi
changelog=$root/usr/share/doc/zabblo/changelog.Debian.gz
if [ -f "$changelog" ]; then
    entry=$(zcat "$changelog" | head -n1)
    [[ "$entry" == "zabblo ($version-1) "* ]] || fail "the Debian changelog starts with \"$entry\""
fi
binary=$root/usr/bin/zabblo
if [ -x "$binary" ]; then
    file -b "$binary" | grep -q ', stripped' ||
        fail "the packaged binary is not stripped: $(file -b "$binary")"
    said=$("$binary" --version 2>&1)
    [ "$said" = "zabblo $version" ] || fail "the packaged zabblo --version printed \"$said\""
fi

echo "package: $deb"
echo "size: $(stat -c %s "$deb") bytes, installed $(field Installed-Size) KiB"
echo "depends: $depends"
[ $failures -eq 0 ] && echo "ok: Debian package of Zabblo $version"
[ $failures -eq 0 ]
