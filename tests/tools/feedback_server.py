#!/usr/bin/env python3
"""Feedback server for the desktop program's tests.

Binds 127.0.0.1 on a free port, prints the port as its first line, and
answers GET /userfeedback.asp. Each request is appended to the log file
given as the first argument as one JSON line: the raw path and query
("raw") and the decoded query values ("appname", "Email", "comment"). The
answer depends on a marker in the comment:
  [answer:case]   "<p>data SENT! thanks</p>" (other letter case)
  [answer:error]  status 500 with an error page
  [answer:empty]  200 with an empty body
  otherwise       "<html><body>Data Sent!</body></html>"
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

LOG = sys.argv[1]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_qs(parts.query, keep_blank_values=True)
        entry = {"raw": self.path}
        for key in ("appname", "Email", "comment"):
            entry[key] = query[key][0] if len(query.get(key, [])) == 1 else None
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")
        comment = entry["comment"] or ""
        status, body = 200, b"<html><body>Data Sent!</body></html>"
        if parts.path != "/userfeedback.asp":
            status, body = 404, b"not found"
        elif "[answer:case]" in comment:
            body = b"<p>data SENT! thanks</p>"
        elif "[answer:error]" in comment:
            status, body = 500, b"<h1>Server Error</h1>"
        elif "[answer:empty]" in comment:
            body = b""
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
