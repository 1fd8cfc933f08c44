#!/usr/bin/env bash
# The game in a real X window (a private Xvfb): it must reach its first frame, and
# every sound and prompt it plays on the way must load through the mixer.
# Usage: window_smoke.sh MARKET_DAY_EXE
set -euo pipefail
exe=$1
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed; skipping"
  exit 0
fi
work=$(mktemp -d)
trap 'kill "${xpid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(head -n1 "$work/display")"
SDL_AUDIODRIVER=dummy MARKET_DAY_EXIT_AFTER_FIRST_FRAME=1 DISPLAY="$display" \
  timeout 60 "$exe" --scene MainMenu --data-dir "$work/data" >"$work/out" 2>"$work/err"
cat "$work/out"
grep -q "first-frame-ms" "$work/out" || { echo "no first frame"; cat "$work/err"; exit 1; }
if grep -E "cannot decode|cannot load" "$work/err"; then
  echo "sounds failed to load in the window"
  exit 1
fi

# Classroom mode: the close request is ignored, but a signal from the session (logout,
# shutdown) still ends the game at once.
printf 'screenshot %s\n' "$work/shown.png" >"$work/kiosk.txt"
SDL_AUDIODRIVER=dummy DISPLAY="$display" "$exe" --kiosk --mute --scene MainMenu --data-dir "$work/data" \
  --script "$work/kiosk.txt" >"$work/kout" 2>"$work/kerr" &
gpid=$!
for _ in $(seq 400); do [ -s "$work/shown.png" ] && break; sleep 0.05; done
[ -s "$work/shown.png" ] || { echo "classroom mode: no first screen"; cat "$work/kerr"; kill -9 "$gpid"; exit 1; }
kill -TERM "$gpid"
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$gpid" 2>/dev/null; then
  echo "classroom mode: SIGTERM did not end the game"
  kill -9 "$gpid"
  exit 1
fi
echo "window ok"
