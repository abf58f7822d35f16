#!/usr/bin/env python3
"""Fake IndexNow endpoint for the tests.

Binds 127.0.0.1 on a free port and prints the port as its first line.
Every POST is appended to the log file given as the first argument as one
JSON line: the path, the Content-Type and the request body as JSON (or
null when it is not JSON). The answer is the status named by the path:
POST /status/202 answers 202, /status/429 answers 429, and so on; the path
/sequence/200,429 answers 200 to the first request, 429 to the second and
the last status to every later one. Any other path answers 200.
"""
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOG = sys.argv[1]
REASONS = {200: "OK", 202: "Accepted", 400: "Bad Request", 403: "Forbidden",
           422: "Unprocessable Entity", 429: "Too Many Requests", 500: "Internal Server Error"}
lock = threading.Lock()
counts = {}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        raw = self.rfile.read(length)
        try:
            body = json.loads(raw.decode("utf-8"))
        except ValueError:
            body = None
        entry = {"path": self.path, "contentType": self.headers.get("Content-Type"), "body": body}
        with lock:
            with open(LOG, "a", encoding="utf-8") as log:
                log.write(json.dumps(entry) + "\n")
            n = counts.get(self.path, 0)
            counts[self.path] = n + 1
        status = 200
        if self.path.startswith("/status/"):
            status = int(self.path[len("/status/"):])
        elif self.path.startswith("/sequence/"):
            seq = [int(s) for s in self.path[len("/sequence/"):].split(",")]
            status = seq[min(n, len(seq) - 1)]
        text = b""
        self.send_response(status, REASONS.get(status, "Status"))
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
