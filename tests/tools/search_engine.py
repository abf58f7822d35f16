#!/usr/bin/env python3
"""Fake web search engine for the index check tests.

Binds 127.0.0.1 on a free port, prints the port number as its first line of
standard output, and serves until terminated (or --lifetime seconds pass).

GET /search?...&start=N answers the results N+1 ... N+100 of the list in
--results (one URL a line) in the classic result page layout:

  <p id="resultStats">Results <b>N+1</b> - <b>M</b> of about <b>TOTAL</b></p>
  <ol start="N+1"><li class="g"><h3 class="r"><a href="URL">...</a></h3></li>...</ol>

TOTAL is --total (default: the list's length). With --fail-start N the
request for that start answers --fail-status (default 503) instead; with
--slow-start N the request for that start waits --slow-seconds (default 30)
before it answers, so a test can stop a check in the middle. Every
request's path and user agent are appended, tab separated, to --log.

Hostile engines: --endless makes up 100 new results for every page, however
far it is asked; --repeat answers every page with the list's first results;
--wrap-depth N puts the result list inside N nested <div> elements;
--result-class C marks results with class C instead of "g" (a layout the
reader does not know).
"""
import argparse
import html
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


def result_page(results, start, total, options):
    if options.endless:
        shown = ["http://www.site.test/endless/%d.html" % n for n in range(start + 1, start + 101)]
    elif options.repeat:
        shown = results[:100]
    else:
        shown = results[start:start + 100]
    items = "\n".join(
        '<li class="%s"><h3 class="r"><a href="%s">Result %d</a></h3>'
        '<span class="f"><a href="/cache?u=%d">Cached</a></span></li>'
        % (options.result_class, html.escape(url), start + i + 1, start + i + 1)
        for i, url in enumerate(shown))
    stats = ('<p id="resultStats">Results <b>%d</b> - <b>%d</b> of about <b>%s</b></p>'
             % (start + 1, start + len(shown), format(total, ",")))
    listing = '<ol start="%d">%s</ol>' % (start + 1, items)
    listing = "<div>" * options.wrap_depth + listing + "</div>" * options.wrap_depth
    return ('<!DOCTYPE html><html><head><title>site: - Search</title></head><body>'
            '<div class="g-logo"><a href="/">Search</a></div>%s%s'
            '</body></html>' % (stats, listing)).encode("utf-8")


def make_handler(options, results):
    log_lock = threading.Lock()

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, fmt, *args):
            pass

        def do_GET(self):
            if options.log:
                with log_lock, open(options.log, "a", encoding="utf-8") as log:
                    log.write("%s\t%s\n" % (self.path, self.headers.get("User-Agent", "")))
            parts = urlsplit(self.path)
            query = parse_qs(parts.query, keep_blank_values=True)
            try:
                start = int(query.get("start", ["0"])[0])
            except ValueError:
                start = 0
            if options.slow_start is not None and start == options.slow_start:
                time.sleep(options.slow_seconds)
            if parts.path != "/search":
                self._send(404, b"<html><body>Not Found</body></html>")
            elif options.fail_start is not None and start == options.fail_start:
                self._send(options.fail_status, b"<html><body>We're sorry...</body></html>")
            else:
                total = options.total if options.total is not None else len(results)
                self._send(200, result_page(results, start, total, options))

        def _send(self, status, body):
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--results", required=True)
    parser.add_argument("--total", type=int)
    parser.add_argument("--fail-start", type=int)
    parser.add_argument("--fail-status", type=int, default=503)
    parser.add_argument("--slow-start", type=int)
    parser.add_argument("--slow-seconds", type=float, default=30)
    parser.add_argument("--log")
    parser.add_argument("--endless", action="store_true")
    parser.add_argument("--repeat", action="store_true")
    parser.add_argument("--wrap-depth", type=int, default=0)
    parser.add_argument("--result-class", default="g")
    parser.add_argument("--lifetime", type=float, default=600)
    options = parser.parse_args()
    with open(options.results, encoding="utf-8") as f:
        results = [line.strip() for line in f if line.strip()]
    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(options, results))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    timer = threading.Timer(options.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
