#!/usr/bin/env bash
# Runs again, as an ordinary account (uid and gid 65534), the test programs that make files of other modes or
# owners: root reads and writes a file of any mode, so a test that passes only as root would pass unseen where the
# tests run as root, as in CI. A caller that is not root has run them as an ordinary account already: nothing to do.
# Usage: scripts/test-as-a-player.sh [build folder]   (build/debug by default, built and tested by `make test`)
set -eu
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: not root: the tests ran as an ordinary account already"
    exit 0
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/debug}" && pwd)
account=65534
programs='game_tests|save_order_tests|core_tests|core_gl_tests|maple_grove_system_tests|maple_grove_core_tests'

work=$(mktemp -d)
opened=()
finish() {
    local index
    for ((index = ${#opened[@]} - 2; index >= 0; index -= 2)); do
        chmod "${opened[index + 1]}" "${opened[index]}"
    done
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The account must reach the tree, the build and its own folder by their paths, but any of them may lie below a
# folder others may not enter: a clone in a folder made by mktemp -d (mode 0700), as CI's is. Each such folder
# is granted search alone (o+x: the account can go through it to a path it knows, but not list it) for the run,
# and its mode is given back on exit.
reach() {
    local folder=$1 mode
    while [ "$folder" != / ]; do
        mode=$(stat -c %a "$folder")
        if [ $((8#$mode & 1)) -eq 0 ]; then
            opened+=("$folder" "$mode")
            chmod o+x "$folder"
        fi
        folder=$(dirname "$folder")
    done
}
reach "$top"
reach "$build"
reach "$work"

# The account's own home and temporary folder, and a copy of ctest's files: ctest writes its logs beside them,
# and the build is root's. The copy leads to the build's own lists of tests, brought up to date first by root.
mkdir -p "$work/home" "$work/tmp" "$work/ctest"
(
    cd "$build"
    ctest -N -R "^($programs)\\." >/dev/null
    find . -name CTestTestfile.cmake -exec cp --parents {} "$work/ctest" \;
)
chown -R "$account:$account" "$work"

as_the_account() {
    setpriv --reuid="$account" --regid="$account" --clear-groups \
        env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work/tmp" USER=nobody LOGNAME=nobody \
        MAPLEGROVE_NO_DIALOGS=1 ALSOFT_DRIVERS=null "$@"
}
if ! as_the_account test -r "$top/tests/lsan.supp" -a -x "$build/tests/game/game_tests"; then
    echo "$0: uid $account cannot read the tree or run its programs (were they made with umask $(umask)?)" >&2
    exit 1
fi
echo "The tests that make files of other modes or owners, as uid $account:"
cd "$work/ctest"
as_the_account "$top/scripts/with-virtual-display.sh" ctest -R "^($programs)\\." --output-on-failure -j "$(nproc)"
