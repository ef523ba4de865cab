#!/usr/bin/env bash
# Builds the web game, serves it on 127.0.0.1 and plays it in Debian's
# Chromium, headless, driven by puppeteer-core (web/test/run.mjs): the menu,
# level 1 and the menu walkthrough through the page, the progress kept across
# a reload and a killed tab, screenshots checked, then a phone-sized run with
# touch. Screenshots, console logs and figures (seconds to the menu, level 0's
# frame rate, download sizes) land in build-web/test/.
#
#   scripts/test-web.sh [--prefix DIR] [--no-build]
#
# --prefix: the WebAssembly libraries already built there (scripts/build-web.sh).
# --no-build: test the build already in build-web/game.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

build_args=()
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix)
      build_args+=(--prefix "${2:?--prefix needs a folder}")
      shift 2
      ;;
    --no-build)
      build=0
      shift
      ;;
    -h | --help)
      sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "test-web: unknown argument '$1' (known: --prefix DIR, --no-build)" >&2
      exit 2
      ;;
  esac
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
missing=()
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  missing+=(chromium)
fi
# A Node.js from outside Debian (with its own npm) will do as well.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-web: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$build" -eq 1 ]; then
  scripts/build-web.sh "${build_args[@]}"
fi
game="$repo/build-web/game"
out="$repo/build-web/test"
rm -rf "$out"
mkdir -p "$out"

(cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

# What the page downloads, compressed as a server would send it.
sizes="$out/sizes.txt"
total=0
for f in roadworks.wasm roadworks.data roadworks.js roadworks.worker.js index.html; do
  bytes=$(gzip -9 -c "$game/$f" | wc -c)
  total=$((total + bytes))
  printf '%-22s %10d bytes, %10d gzipped\n' "$f" "$(stat -c %s "$game/$f")" "$bytes" >>"$sizes"
done
printf '%-22s %10s        %10d gzipped (%s MB)\n' "all" "" "$total" "$(awk "BEGIN { printf \"%.1f\", $total / 1e6 }")" >>"$sizes"
cat "$sizes"

# A free port on 127.0.0.1, then the server until the test ends.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/serve-web.sh --port "$port" --dir "$game" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
python3 - "$port" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/index.html", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY

status=0
(cd web/test && node run.mjs "http://127.0.0.1:$port/" "$out") || status=$?
echo "test-web: screenshots and logs in $out"
exit "$status"
