#!/usr/bin/env python3
"""HTTP test server for answers that a static web server cannot give.

Binds 127.0.0.1 on a free port, prints the port number as its first line of
standard output, and serves until terminated (or --lifetime seconds pass).

Paths (query parameters are optional):
  /slow?seconds=N        waits N seconds (default 5) before a small 200 page
  /endless               200 text/html without a length, streamed until the
                         client goes away (bounded at 1 GiB / 120 s)
  /big?bytes=N           200 with exactly N bytes of "x" (default 1 MiB)
  /status?code=N         an empty answer with status N
  /loop                  302 to itself, forever
  /headers               200 text/plain listing the request headers
  /gzip-bomb?bytes=N     200 gzip-encoded body that inflates to N zero bytes
  /count                 200 "ok"; /hits?path=P tells how often P was asked for
"""
import argparse
import gzip
import io
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

HITS = {}
HITS_LOCK = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep test output quiet
        pass

    def _param(self, query, name, default):
        try:
            return int(query.get(name, [default])[0])
        except ValueError:
            return default

    def _send(self, status, body=b"", ctype="text/html; charset=utf-8", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_qs(parts.query)
        with HITS_LOCK:
            HITS[self.path] = HITS.get(self.path, 0) + 1
        path = parts.path
        if path == "/slow":
            time.sleep(self._param(query, "seconds", 5))
            self._send(200, b"<html><body>late</body></html>")
        elif path == "/endless":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"<p>" + b"x" * 65536 + b"</p>\n"
            sent, start = 0, time.monotonic()
            try:
                while sent < (1 << 30) and time.monotonic() - start < 120:
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
        elif path == "/big":
            self._send(200, b"x" * self._param(query, "bytes", 1 << 20), "text/plain")
        elif path == "/status":
            self._send(self._param(query, "code", 500))
        elif path == "/loop":
            self._send(302, b"", extra={"Location": "/loop"})
        elif path == "/headers":
            text = "".join(f"{k}: {v}\n" for k, v in self.headers.items())
            self._send(200, text.encode(), "text/plain; charset=utf-8")
        elif path == "/gzip-bomb":
            buf = io.BytesIO()
            with gzip.GzipFile(fileobj=buf, mode="wb") as gz:
                block = b"\0" * 65536
                left = self._param(query, "bytes", 64 << 20)
                while left > 0:
                    gz.write(block[: min(left, len(block))])
                    left -= len(block)
            self._send(200, buf.getvalue(), "text/plain", {"Content-Encoding": "gzip"})
        elif path == "/hits":
            with HITS_LOCK:
                n = HITS.get(query.get("path", [""])[0], 0)
            self._send(200, str(n).encode(), "text/plain")
        else:
            self._send(200, b"ok", "text/plain")


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that hang up early (time-outs, size caps) are expected here.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lifetime", type=float, default=600)
    args = parser.parse_args()
    server = QuietServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
