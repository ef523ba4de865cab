#!/usr/bin/env bash
# Serves the web game (build-web/game/, made by scripts/build-web.sh) on
# 127.0.0.1 for a browser on this machine, with the two headers a page needs
# for threads (cross-origin isolation: COOP and COEP).
#
#   scripts/serve-web.sh [--port N] [--dir DIR]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
dir="$repo/build-web/game"
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      port="${2:?--port needs a number}"
      shift 2
      ;;
    --dir)
      dir="${2:?--dir needs a folder}"
      shift 2
      ;;
    -h | --help)
      sed -n '2,6p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "serve-web: unknown argument '$1' (known: --port N, --dir DIR)" >&2
      exit 2
      ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "serve-web: --port '$port' is not a port number" >&2
  exit 2
fi
if [ ! -f "$dir/index.html" ] || [ ! -f "$dir/roadworks.js" ]; then
  echo "serve-web: no web game in $dir; build it with scripts/build-web.sh" >&2
  exit 1
fi
echo "serve-web: open http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 - "$dir" "$port" <<'PY'
import functools
import http.server
import sys

folder, port = sys.argv[1], int(sys.argv[2])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # Cross-origin isolation, which SharedArrayBuffer (threads) needs.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", port), functools.partial(Handler, directory=folder))
server.serve_forever()
PY
