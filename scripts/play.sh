#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its run directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
# Under sudo, build and play as the user who asked, not as root.
as_user=()
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  as_user=(sudo -u "$SUDO_USER" --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR)
fi
"${as_user[@]}" cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF
"${as_user[@]}" cmake --build "$top/build" -j"$(nproc)"
cd "$top/build/game"
exec "${as_user[@]}" ./velmora
