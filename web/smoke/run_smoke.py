#!/usr/bin/env python3
"""Serves the built smoke page on 127.0.0.1 and opens it in headless Chromium.

The page needs shared memory for its threads, which browsers give only to a
cross-origin isolated page: every response carries COOP same-origin and COEP
require-corp. The page posts each line the program prints to /log; the run
passes when "ok" arrives and fails on a "FAIL" line or after the time limit.

  run_smoke.py BUILD_DIR [--timeout SECONDS]

The browser is `chromium` on PATH, or the one named by $CHROMIUM.
"""

import argparse
import functools
import http.server
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    lines: "queue.Queue[str]"

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_POST(self):
        if self.path != "/log":
            self.send_error(404)
            return
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(min(length, 64 * 1024)).decode("utf-8", "replace")
        self.lines.put(body)
        self.send_response(204)
        self.end_headers()

    def log_message(self, format, *args):
        pass


def chromium_command(url, profile):
    browser = os.environ.get("CHROMIUM") or shutil.which("chromium")
    if not browser:
        sys.exit("run_smoke: no chromium on PATH (apt-get install chromium, or set CHROMIUM)")
    command = [
        browser,
        "--headless=new",
        # Software WebGL 2 through ANGLE on SwiftShader: there is no GPU here.
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-quic",
        "--autoplay-policy=no-user-gesture-required",
        f"--user-data-dir={profile}",
    ]
    # Chromium refuses to start as root with its sandbox on.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")
    return command + [url]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--timeout", type=float, default=90)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build_dir, "smoke.html")):
        sys.exit(f"run_smoke: {args.build_dir}/smoke.html is missing (build web/smoke first)")

    lines = queue.Queue()
    handler = functools.partial(type("SmokeHandler", (Handler,), {"lines": lines}),
                                directory=args.build_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/smoke.html"
    print(f"run_smoke: serving {args.build_dir} at {url}")

    started = time.monotonic()
    result = None
    with tempfile.TemporaryDirectory(prefix="roadworks-smoke-") as profile:
        browser = subprocess.Popen(chromium_command(url, profile), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        errors = []
        threading.Thread(target=lambda: errors.extend(browser.stderr), daemon=True).start()
        try:
            while result is None:
                left = args.timeout - (time.monotonic() - started)
                if left <= 0:
                    result = f"no result within {args.timeout:.0f} s"
                    break
                if browser.poll() is not None:
                    result = f"chromium exited with code {browser.returncode}"
                    break
                try:
                    line = lines.get(timeout=min(left, 0.5))
                except queue.Empty:
                    continue
                print(f"  page: {line}")
                if line == "ok":
                    result = "ok"
                elif line.startswith("FAIL"):
                    result = line
        finally:
            browser.terminate()
            try:
                browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
            server.shutdown()
    elapsed = time.monotonic() - started
    if result != "ok":
        for line in errors[-20:]:
            print(f"  chromium: {line.rstrip()}", file=sys.stderr)
        print(f"run_smoke: FAILED after {elapsed:.1f} s: {result}", file=sys.stderr)
        return 1
    print(f"run_smoke: passed in headless Chromium in {elapsed:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
