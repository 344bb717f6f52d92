#!/usr/bin/env bash
# The cost of a window that shows a still screen: starts the game in a window on its own Xvfb
# display, lets it settle, then reads its CPU time and memory from /proc over a fixed wall time.
#   bench/window/idle_cost.sh PROGRAM [SECONDS] [GAME FLAGS...]
#   e.g. SDL_RENDER_DRIVER=software bench/window/idle_cost.sh build/slicefield 10 --size 1080x1920 --start menu
# Prints: cpu_percent (of one core, over the window), rss_mib and hwm_mib (after the window).
set -euo pipefail
program="$1"; seconds="${2:-10}"; shift 2 || shift $#
settle=3
display=":$(( 200 + RANDOM % 500 ))"
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data="$(mktemp -d)"
cleanup() { kill "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$data"; }
trap cleanup EXIT
sleep 1
DISPLAY="$display" "$program" --data-dir "$data" --quiet "$@" >/dev/null 2>&1 &
game=$!
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" -v rss="$rss" -v hwm="$hwm" \
  'BEGIN { printf "cpu_percent %.2f\nrss_mib %.1f\nhwm_mib %.1f\n", (a - b) / hz / s * 100, rss / 1024, hwm / 1024 }'
