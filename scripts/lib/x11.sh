# shellcheck shell=bash disable=SC2154,SC2034  # patience, work and xvfb_pid belong to the caller
# Helpers for scripts that drive the real window on a private X server, sourced by them.
# The caller sets `patience` (seconds any one wait may take, a guard against a hang only) and
# `work` (its temporary folder), and defines `fail MESSAGE`.

# Runs "$@" until it succeeds, polling; fails once $patience seconds have gone by.
await() {
    local deadline=$((SECONDS + patience))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts Xvfb with the given screen (default 1024x768x24) and exports its DISPLAY; its process
# id is left in xvfb_pid for the caller's cleanup. Xvfb picks a free display itself and writes
# its number once it accepts clients.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
}

# The colour of a point of the window whose top left corner is at ($X, $Y) of the screenshot.
pixel() { # image x y -> #RRGGBB
    convert "$1" -crop "1x1+$((X + $2))+$((Y + $3))" -depth 8 txt:- \
        | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr a-f A-F
}

shows() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; } # image x y #RRGGBB

# Takes screenshot NAME.png until CHECK holds for it, given the image and then ARGS; the caller
# then checks the last one taken, whether the wait succeeded or not.
shoot_and_check() { # name check args...
    import -window root "$work/$1.png" && "$2" "$work/$1.png" "${@:3}"
}
shot_until() { await shoot_and_check "$@" || true; } # name check args...

# Moves to a point of the window and waits until the X server has put the pointer there. A move
# to where the pointer already is would wait for a change that never comes, so it is left out.
pointer=
move_to() {
    [ "$pointer" = "$1,$2" ] && return
    xdotool mousemove --sync $((X + $1)) $((Y + $2))
    pointer=$1,$2
}

darkest() { # image x y width height -> the darkest grey level in that area of the window, 0 ... 1
    convert "$1" -crop "$4x$5+$((X + $2))+$((Y + $3))" -colorspace gray -format '%[fx:minima]' info:
}
dark() { awk -v d="$(darkest "$@")" 'BEGIN { exit !(d < 0.5) }'; }
light() { awk -v d="$(darkest "$@")" 'BEGIN { exit !(d > 0.9) }'; }
