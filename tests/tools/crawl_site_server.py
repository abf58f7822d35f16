#!/usr/bin/env python3
"""HTTP test server for crawls: sites that never end, and a robots.txt
that cannot be read.

Binds 127.0.0.1 on a free port, prints the port number as its first line of
standard output, and serves until terminated.

Paths:
  /cal/YYYY-MM.html   a calendar month page linking to the next month, so
                      the site has no last page
  /shop/list.php?session=N  a page whose links all carry a new session id
                      (list.php and item.php with session=N+1 and N+2), so its
                      query-string variants never end
  /robots.txt         answers with --robots-status (default 404, no file)
  anything else       404
"""
import argparse
import re
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MONTH = re.compile(r"^/cal/(\d{4})-(\d{2})\.html$")
SHOP = re.compile(r"^/shop/(list|item)\.php\?session=(\d+)$")


def make_handler(robots_status):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def _send(self, status, body=b""):
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            if self.path == "/robots.txt":
                self._send(robots_status, b"User-agent: *\nDisallow:\n" if robots_status == 200 else b"")
                return
            shop = SHOP.match(self.path)
            if shop:
                sid = int(shop.group(2))
                body = (f"<html><head><title>{shop.group(1)} {sid}</title></head><body>"
                        f"<a href=\"list.php?session={sid + 1}\">list</a>"
                        f"<a href=\"item.php?session={sid + 2}\">item</a></body></html>")
                self._send(200, body.encode())
                return
            m = MONTH.match(self.path)
            if not m:
                self._send(404, b"<html><head><title>404 Not Found</title></head></html>")
                return
            year, month = int(m.group(1)), int(m.group(2))
            year, month = (year + 1, 1) if month == 12 else (year, month + 1)
            body = (f"<html><head><title>{m.group(1)}-{m.group(2)}</title></head><body>"
                    f"<a href=\"{year:04d}-{month:02d}.html\">next month</a></body></html>")
            self._send(200, body.encode())

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--robots-status", type=int, default=404)
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args.robots_status))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
