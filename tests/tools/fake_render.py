#!/usr/bin/env python3
"""A stand-in for varnolt-render that speaks its protocol (net/RenderProtocol.h)
over standard input and output without a browser, so the engine's handling of
its helper can be tested quickly and in every way a helper can go wrong.

What it does is chosen by the environment variable FAKE_RENDER_MODE:
  pages          answer every page at once, by its path (below)
  slow           the same, each answer after 0.4 s
  crash-after:N  answer N pages, then exit with status 3
  hang           say it is ready, then never answer
  garbage        say it is ready, then send what is out of form
  die-at-start   exit with status 1 before it is ready
  slow-start:S   take S seconds to be ready, then answer as pages
FAKE_RENDER_LOG, when set, names a file that receives one line per event:
"start <pid>", "render <id> <url>", "cancel <id>".

Answers by the page's path:
  /redirect      outcome redirect to /target
  /other         outcome other, type application/pdf
  /timeout       outcome timeout
  /crashed       outcome crashed
  /script-error  outcome script-error
  /load-error    outcome load-error
  /missing       outcome page with status 404
  anything else  outcome page: a document titled with the URL, links to
                 /a#part, mailto:x@example.com, /b and http://other.test/c,
                 Last-Modified 2001-09-09 01:46:40 UTC
"""
import os
import sys
import time
from urllib.parse import urlsplit

MODE = os.environ.get("FAKE_RENDER_MODE", "pages")
LOG = os.environ.get("FAKE_RENDER_LOG")
out = sys.stdout.buffer
inp = sys.stdin.buffer


def log(line):
    if LOG:
        with open(LOG, "a") as f:
            f.write(line + "\n")


def send(kind, ident, fields):
    data = b"%s %d %d\n" % (kind.encode(), ident, len(fields))
    for name, value in fields:
        value = value if isinstance(value, bytes) else str(value).encode()
        data += b"%s %d\n" % (name.encode(), len(value)) + value + b"\n"
    out.write(data)
    out.flush()


class Reader:
    def __init__(self):
        self.buffer = b""

    def fill(self):
        chunk = os.read(inp.fileno(), 65536)
        if not chunk:
            sys.exit(0)
        self.buffer += chunk

    def line(self):
        while b"\n" not in self.buffer:
            self.fill()
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def message(self):
        kind, ident, count = self.line().split(" ")
        fields = {}
        for _ in range(int(count)):
            name, length = self.line().split(" ")
            length = int(length)
            while len(self.buffer) < length + 1:
                self.fill()
            fields[name] = self.buffer[:length].decode()
            self.buffer = self.buffer[length + 1:]
        return kind, int(ident), fields


def answer(ident, url):
    path = urlsplit(url).path
    origin = url[: len(url) - len(path)] if path else url
    if path == "/redirect":
        return [("outcome", "redirect"), ("status", 0), ("target", origin + "/target")]
    if path == "/other":
        return [("outcome", "other"), ("status", 200), ("type", "application/pdf")]
    for outcome in ("timeout", "crashed", "script-error", "load-error"):
        if path == "/" + outcome:
            return [("outcome", outcome), ("status", 0), ("reason", "the fake says " + outcome)]
    if path == "/missing":
        return [("outcome", "page"), ("status", 404)]
    document = "<html><head><title>%s</title></head><body>rendered</body></html>" % url
    return [("outcome", "page"), ("status", 200), ("url", url), ("modified", 1000000000),
            ("link", origin + "/a#part"), ("link", "mailto:x@example.com"), ("link", origin + "/b"),
            ("link", "http://other.test/c"), ("document", document)]


def main():
    log("start %d" % os.getpid())
    if MODE == "die-at-start":
        sys.exit(1)
    if MODE.startswith("slow-start:"):
        time.sleep(float(MODE.split(":")[1]))
    send("ready", 0, [("version", "1"), ("pages", "4")])
    if MODE == "garbage":
        out.write(b"this is not a message\n")
        out.flush()
    reader = Reader()
    answered = 0
    limit = int(MODE.split(":")[1]) if MODE.startswith("crash-after:") else None
    while True:
        kind, ident, fields = reader.message()
        if kind == "cancel":
            log("cancel %d" % ident)
            continue
        if kind != "render":
            continue
        log("render %d %s" % (ident, fields.get("url", "")))
        if MODE in ("hang", "garbage"):
            continue
        if MODE == "slow":
            time.sleep(0.4)
        send("result", ident, answer(ident, fields.get("url", "")))
        answered += 1
        if limit is not None and answered >= limit:
            sys.exit(3)


if __name__ == "__main__":
    main()
