#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a folder of static files on this machine alone, for the browser game.

    serve_site.py FOLDER [FIRST_PORT]

Listens on 127.0.0.1, port FIRST_PORT (8000) or the first free one after it
(0: any free port), and prints the address once it listens. Each file goes with the type its
name says, whatever the machine's own table of types holds: a browser
compiles kelvora.wasm as it streams in only when it comes as
application/wasm. Ctrl-C stops it.
"""

import errno
import functools
import http.server
import pathlib
import signal
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".woff2": "font/woff2",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/vnd.microsoft.icon",
    ".txt": "text/plain; charset=utf-8",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    # Every load asks again, so that a browser never takes a file of an
    # earlier build from its cache; the service worker keeps the site offline.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # one line a request would drown what the tests print


def listen(folder, first_port):
    handler = functools.partial(SiteHandler, directory=str(folder))
    for port in range(first_port, 65536):
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
    raise SystemExit(f"no free port from {first_port} on")


def main():
    if not 2 <= len(sys.argv) <= 3:
        raise SystemExit(f"usage: {sys.argv[0]} FOLDER [FIRST_PORT]")
    folder = pathlib.Path(sys.argv[1])
    if not folder.is_dir():
        raise SystemExit(f"{sys.argv[0]}: not a folder: {folder}")
    server = listen(folder, int(sys.argv[2]) if len(sys.argv) == 3 else 8000)
    with server:
        print(f"Serving {folder} at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)",
              flush=True)
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
