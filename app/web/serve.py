#!/usr/bin/env python3
"""Serves the web build's folder as a web server would: gzipped where the browser takes
it (the page is a fifth of its size so) and .wasm as application/wasm, which the browser
needs to compile it while it downloads. Usage: serve.py FOLDER PORT [ADDRESS]."""
import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}
    zipped = {}  # path -> (modification time, gzipped bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        stamp = os.path.getmtime(path)
        cached = self.zipped.get(path)
        if not cached or cached[0] != stamp:
            with open(path, "rb") as f:
                cached = self.zipped[path] = (stamp, gzip.compress(f.read(), 6))
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(cached[1])))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(cached[1])

    def log_message(self, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    address = sys.argv[3] if len(sys.argv) > 3 else ""
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
