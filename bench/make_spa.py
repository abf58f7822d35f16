#!/usr/bin/env python3
"""Builds the single-page application of the rendering benchmark in DIR/site:
the shell and script of the test fixture (tests/data/render/spa), with a
route table of --routes routes: the home page links 20 section pages; each
section's page lists its items only once a second data file came in (as the
fixture's product page does); every item links back to its section. All
routes are answered with the shell (nginx try_files). DIR/expected-urls.txt
lists every route's URL under BASE, one a line.

  make_spa.py DIR BASE [--routes 500]
"""
import argparse
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "tests", "data", "render", "spa")
SECTIONS = 20


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("base")
    parser.add_argument("--routes", type=int, default=500)
    args = parser.parse_args()
    site = os.path.join(args.dir, "site")
    shutil.copytree(FIXTURE, site, ignore=shutil.ignore_patterns("routes.json", "products.json", "robots.txt"))
    with open(os.path.join(site, "robots.txt"), "w") as f:
        f.write("User-agent: *\nAllow: /\n")

    items = args.routes - 1 - SECTIONS
    sections = ["/section/%d" % s for s in range(1, SECTIONS + 1)]
    routes = [{"path": "/", "title": "Benchmark Shop", "description": "Home of the benchmark shop.",
               "links": sections}]
    members = {s: [] for s in sections}
    for i in range(items):
        section = sections[i % SECTIONS]
        path = "%s/item-%d" % (section, i + 1)
        members[section].append(path)
        routes.append({"path": path, "title": "Item %d" % (i + 1), "description": "Item %d of the shop." % (i + 1),
                       "links": [section, "/"]})
    for n, section in enumerate(sections, 1):
        catalogue = "/data/section-%d.json" % n
        with open(os.path.join(site, catalogue.lstrip("/")), "w") as f:
            json.dump([{"path": p} for p in members[section]], f)
        routes.append({"path": section, "title": "Section %d" % n, "description": "Section %d of the shop." % n,
                       "catalogue": catalogue, "links": ["/"]})
    with open(os.path.join(site, "data", "routes.json"), "w") as f:
        json.dump({"routes": routes}, f)
    with open(os.path.join(args.dir, "expected-urls.txt"), "w") as f:
        for route in routes:
            f.write(args.base + route["path"] + "\n")


if __name__ == "__main__":
    main()
