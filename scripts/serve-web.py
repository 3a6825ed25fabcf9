#!/usr/bin/env python3
"""Serves the built page (build/web) on 127.0.0.1 and prints its address.

Usage: serve-web.py [--port N] [--dir PATH]; port 0 picks a free one.
A file the build precompressed (name.br, name.gz beside it) is sent compressed to a browser that
accepts it.
"""
import argparse
import email.utils
import functools
import http
import http.server
import os
import sys

# Preferred first: Brotli packs the bundle tighter than gzip.
PRECOMPRESSED = (("br", ".br"), ("gzip", ".gz"))


def accepts(header, coding):
    """Whether an Accept-Encoding header allows a coding: named, or under "*", with q above 0."""
    qualities = {}
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name.strip():
            qualities[name.strip().lower()] = quality
    return qualities.get(coding, qualities.get("*", 0.0)) > 0


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        header = self.headers.get("Accept-Encoding")
        for coding, suffix in PRECOMPRESSED:
            packed = path + suffix
            # A copy older than the file is left over from an earlier build: never sent.
            if (accepts(header, coding) and os.path.isfile(packed)
                    and os.path.getmtime(packed) >= os.path.getmtime(path)):
                return self.send_packed(path, packed, coding)
        self.vary = self.has_packed(path)
        return super().send_head()

    def has_packed(self, path):
        return any(os.path.isfile(path + suffix) for _, suffix in PRECOMPRESSED)

    def send_packed(self, path, packed, coding):
        try:
            f = open(packed, "rb")
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
            return None
        stat = os.fstat(f.fileno())
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.vary = True
        self.end_headers()
        return f

    def end_headers(self):
        if getattr(self, "vary", False):
            self.send_header("Vary", "Accept-Encoding")
            self.vary = False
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
