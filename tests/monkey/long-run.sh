#!/usr/bin/env bash
# The monkey's long run: many seeds, many steps each, on the programs of a build folder.
#   tests/monkey/long-run.sh [BUILD_DIR] [SEEDS] [STEPS]
#   BUILD_DIR  a build folder with lumora, lumora-server and lumora-monkey (default: build);
#              a sanitizer build (LUMORA_SANITIZE=ON) makes every sanitizer report a fault
#   SEEDS      how many seeds, from 1 (default 100)
#   STEPS      steps per seed (default 2000)
#   JOBS       seeds run at once (default: one per core)
# Every seed's line names the screens it reached; a fault is printed with its seed and last steps,
# and makes the exit status 1. One seed again, step by step:
#   build/bin/lumora-monkey --app build/bin/lumora --server build/bin/lumora-server \
#     --seeds 42 --steps 2000 --trace
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seeds=${2:-100}
steps=${3:-2000}
cmake --build "$build" --target lumora-monkey
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
exec "$build/bin/lumora-monkey" --app "$build/bin/lumora" --server "$build/bin/lumora-server" \
  --seeds "1-$seeds" --steps "$steps" --jobs "${JOBS:-$(nproc)}"
