#!/usr/bin/env bash
# Starts the real window on a virtual X screen, types an expression, presses
# "=", rests the mouse on a word button for its hint, and saves a picture.
#
#   scripts/screenshot.sh [path/to/tavrel] [out.png]
#
# Needs xvfb (xvfb-run), xdotool and ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/tavrel}")
out=$(realpath -m "${2:-$root/docs/screenshot.png}")

if [[ "${TAVREL_SHOT_ON_XVFB:-}" != 1 ]]; then
    exec env TAVREL_SHOT_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$out"
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(xdotool search --sync --onlyvisible --name '^Tavrel v2\.0$' | head -n 1)
# No window manager runs here: give the window the input focus directly, or
# it never becomes active and shows no hints.
xdotool windowfocus --sync "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
menu=$((HEIGHT - 355))            # the client area below the menu bar is 355 high
buttons_y=$((menu + 267 + 23 + 17))  # the middle of the button row

xdotool type --delay 30 '(*A OR *B) -> *C'
xdotool mousemove --window "$wid" $((440 + 23)) "$buttons_y" click 1   # "="
sleep 0.5
xdotool mousemove --window "$wid" $((192 + 23)) "$buttons_y"           # "And"
sleep 1.5

margin=8
/usr/bin/import -window root \
    -crop "$((WIDTH + 2 * margin))x$((HEIGHT + 2 * margin))+$((X - margin))+$((Y - margin))" \
    +repage "$out"
echo "saved $out"
