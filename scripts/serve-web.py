#!/usr/bin/env python3
"""Serves the built page (build/web) on 127.0.0.1 and prints its address.

Usage: serve-web.py [--port N] [--dir PATH]; port 0 picks a free one.
"""
import argparse
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # The service worker keeps the offline copy; the server always hands out the newest build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("CORVALIN_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=root)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve-web: no page in {args.dir}; run `make web` first")
    handler = functools.partial(PageHandler, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve-web: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"Serving {os.path.realpath(args.dir)} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
