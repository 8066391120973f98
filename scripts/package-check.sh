#!/usr/bin/env bash
# Makes the Debian package of a build, installs it, runs the installed monitor on an X server of
# its own (the installed-tree tests of e2e_install_test, pointed at the installed tree), and
# removes the package again, checking that nothing of it stays behind.
#
#   scripts/package-check.sh [--scratch] [BUILD]     (BUILD: default build/, already built)
#
# As root it installs on this machine with apt-get and removes it with apt-get purge, one run at
# a time. As any other user, with --scratch, or when a quorvel package is installed here already
# (it is left alone), it unpacks the package into a scratch root instead, and asks apt-get
# whether this machine could install it.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=
[ "${1:-}" = --scratch ] && { scratch=yes; shift; }
build=$(realpath "${1:-build}")
installed_tests=$build/tests/e2e/e2e_install_test
[ -x "$installed_tests" ] || { echo "no $installed_tests: build $build first" >&2; exit 1; }

package=$(cd "$build" && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p')
[ -f "$package" ] || { echo "cpack made no package" >&2; exit 1; }
echo "Made $package:"
dpkg-deb --field "$package" Package Version Depends | sed 's/^/  /'

run_installed_tests() {
    QUORVEL_INSTALLED_PREFIX=$1 QUORVEL_SOURCE_DIR=$PWD "$installed_tests" \
        --gtest_filter='Installed*' --gtest_brief=1
}

installed_here() {
    dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'install ok installed'
}

if [ -z "$scratch" ] && [ "$(id -u)" -eq 0 ] && ! installed_here; then
    export DEBIAN_FRONTEND=noninteractive
    apt=(apt-get -y -q -o DPkg::Lock::Timeout=300)
    exec 9>/var/lock/quorvel-package-check.lock
    flock -w 600 9
    trap '"${apt[@]}" purge quorvel >/dev/null 2>&1 || true' EXIT
    echo "Installing it on this machine with apt-get"
    "${apt[@]}" install --no-install-recommends "$package" >/dev/null
    mapfile -t files < <(dpkg-query -L quorvel)
    run_installed_tests /usr
    echo "Removing it with apt-get purge"
    "${apt[@]}" purge quorvel >/dev/null
    trap - EXIT
    installed_here && { echo "quorvel is still installed" >&2; exit 1; }
    left=()
    for file in "${files[@]}"; do
        # The folders the package shares with others stay: those that hold their files
        # (/usr/bin, /usr/share/man/man1) and those another package owns too, even empty (the
        # icon theme's size folders).
        if [ -e "$file" ] && ! { [ -d "$file" ] && { [ -n "$(ls -A "$file")" ] ||
            dpkg-query -S "$file" >/dev/null 2>&1; }; }; then
            left+=("$file")
        fi
    done
    [ ${#left[@]} -eq 0 ] || { echo "left behind: ${left[*]}" >&2; exit 1; }
    echo "The package installs, runs and goes again cleanly."
else
    echo "Checking that this machine could install it"
    apt-get install --simulate -q "$package" >/dev/null
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    echo "Unpacking it into the scratch root $root"
    dpkg-deb -x "$package" "$root"
    run_installed_tests "$root/usr"
    echo "The package's dependencies are at hand, and its tree runs."
fi
