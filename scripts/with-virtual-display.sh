#!/usr/bin/env bash
# Runs a command on a virtual display of its own (Xvfb, one 1920 x 1080 screen of 24 bits), which ends with it,
# whatever display the caller has.
# Usage: scripts/with-virtual-display.sh command [arguments...]
# The server picks a free display number itself and names it once it takes connections, so that runs beside each
# other never share one. A server that has not done so within VIRTUAL_DISPLAY_WAIT seconds (300 by default: a busy
# machine starts it slowly) ends the run with a message, as does one that ends before.
set -u
wait_seconds=${VIRTUAL_DISPLAY_WAIT:-300}
folder=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX")
server=
command=
finish() {
    for process in $command $server; do
        kill "$process" 2>/dev/null
        wait "$process" 2>/dev/null
    done
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Without -noreset the server starts afresh each time its last client leaves and refuses a window test that connects
# in that moment; the graphics library then quietly takes a windowless driver rather than fail.
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" </dev/null &
server=$!

number=
give_up=$((SECONDS + wait_seconds))
while [ "$SECONDS" -lt "$give_up" ]; do
    # The number is written whole, with its end of line, once the server takes connections.
    if grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; then
        number=$(head -n 1 "$folder/display")
        break
    fi
    if ! kill -0 "$server" 2>/dev/null; then
        echo "$0: Xvfb ended before it took connections:" >&2
        cat "$folder/log" >&2
        server=
        exit 1
    fi
    sleep 0.1
done
if [ -z "$number" ]; then
    echo "$0: Xvfb did not take connections within $wait_seconds s" >&2
    cat "$folder/log" >&2
    exit 1
fi

# In the background, so that a signal to this script ends the command and the server at once. Without the
# desktop's Wayland display, nothing the command starts can open a window there instead.
unset WAYLAND_DISPLAY
DISPLAY=":$number" "$@" <&0 &
command=$!
wait "$command"
status=$?
command=
exit "$status"
