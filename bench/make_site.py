#!/usr/bin/env python3
"""Builds a static test site of about 20,000 pages for the crawl benchmark.

The site has what real sites have: a navigation bar and breadcrumbs on every
page, category listings with a second (query-string) page, cross links
between articles, links to other sites, forum links that the default ignore
patterns exclude, a robots.txt that closes two folders, pages marked
noindex, PDF documents, images, broken links and a few URLs longer than the
default maximum length.

Besides the site it writes the list of URLs that a crawl from the home page
must put into the site map under the default settings (robots.txt obeyed,
ignore patterns "*.php*sid=*" and "*posting.php?mode=*", maximum URL length
100, the default extension list). The list is computed by walking the link
graph with those rules, so it stays right whatever the generator produces.

With --indexing every page also says how it wants to be indexed, as sites
do today: a canonical link (to itself; the query-string copy of each listing
page names the listing), language alternates and images in its head and
body, an X-Robots-Tag noindex header on every tenth article (nginx
directives in OUTPUT_FOLDER/server.conf), and robots.txt names a gzip
sitemap index whose sitemaps list every page and 200 orphans no link
reaches. The expected list is not written then.

usage: make_site.py OUTPUT_FOLDER BASE_URL [--pages N] [--indexing]
  writes OUTPUT_FOLDER/site/... and OUTPUT_FOLDER/expected-urls.txt
"""
import argparse
import fnmatch
import gzip
import os
import random
import re
from collections import deque

SECTIONS = 20
CATEGORIES = 10
IGNORE = ["*.php*sid=*", "*posting.php?mode=*"]
EXTENSIONS = ["html", "htm", "asp", "php", "pdf", "doc", "shtml", "txt", "xhtml", "aspx", "cfm", "php3", "do"]
ROBOTS = "User-agent: *\nDisallow: /private/\nDisallow: /tmp/\n\nUser-agent: BadBot\nDisallow: /\n"
MAX_LENGTH = 100


def ext_of(url):
    cut = max(url.rfind("."), url.rfind("/"), url.rfind("\\"))
    if cut < 0:
        return ""
    ext = url[cut + 1:]
    q = ext.find("?")
    if q >= 0:
        ext = ext[:q]
    return ext.lower()


def valid_live_extension(url):
    if url.endswith("/"):
        return True
    if any(fnmatch.fnmatchcase(ext_of(url), e) for e in EXTENSIONS):
        return True
    return "." not in url[url.rfind("/") + 1:]


def ignored(url):
    low = url.lower()
    # "?" in these patterns is a one-character wild card, as fnmatch reads it.
    return any(fnmatch.fnmatchcase(low, p) for p in IGNORE)


def robots_allowed(path):
    return not (path.startswith("/private/") or path.startswith("/tmp/"))


ORPHANS = 200


class Site:
    def __init__(self, root, pages, base="", indexing=False):
        self.root = root
        self.base = base
        self.indexing = indexing
        self.files = {}      # path -> (content bytes, is_html, noindex)
        self.links = {}      # path -> list of linked paths (html pages only)
        self.rng = random.Random(20061213)
        per_category = max(1, (pages - 1 - SECTIONS - SECTIONS * CATEGORIES) // (SECTIONS * CATEGORIES))
        self.sections = ["section-%02d" % s for s in range(SECTIONS)]
        self.categories = {s: ["%s/topic-%02d" % (s, c) for c in range(CATEGORIES)] for s in self.sections}
        self.articles = {}
        for s in self.sections:
            for c in self.categories[s]:
                names = []
                for a in range(per_category):
                    if a == 7:
                        # A slug long enough to pass the default maximum URL length.
                        names.append("%s/a-very-long-article-name-about-many-things-%03d-that-goes-on-and-on.html" % (c, a))
                    else:
                        names.append("%s/article-%03d.html" % (c, a))
                self.articles[c] = names
        self.all_articles = [a for c in self.articles.values() for a in c]

    def page(self, path, title, crumbs, body_links, noindex=False, extra_html=""):
        nav = ['<a href="/">Home</a>'] + ['<a href="/%s/">Section %s</a>' % (s, s[-2:]) for s in self.sections]
        crumb_html = " &gt; ".join('<a href="%s">%s</a>' % (href, text) for href, text in crumbs)
        head = "<title>%s</title>" % title
        head += '<meta name="keywords" content="%s, bench">' % title.lower()
        head += '<meta name="description" content="About %s.">' % title
        if noindex:
            head += '<meta name="robots" content="noindex, follow">'
        if self.indexing:
            head += '<link rel="canonical" href="%s%s">' % (self.base, path)
            head += ''.join('<link rel="alternate" hreflang="%s" href="https://%s.example.org%s">' % (lang, lang, path)
                            for lang in ("de", "fr"))
            head += '<link rel="alternate" hreflang="x-default" href="%s%s">' % (self.base, path)
            extra_html += ('<img src="https://cdn.example.net/img%s.jpg" alt="">'
                           '<img srcset="/images/small.jpg 1x, /images/large.jpg 2x" src="/images/small.jpg" alt="">'
                           % path.replace(".html", ""))
        links = "\n".join('<li><a href="%s">%s</a></li>' % (href, text) for href, text in body_links)
        html = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">%s</head><body>\n"
                "<nav>%s</nav>\n<div class=\"crumbs\">%s</div>\n<h1>%s</h1>\n<p>Lorem ipsum dolor sit amet, "
                "consectetur adipiscing elit. Sed do eiusmod tempor incididunt ut labore.</p>\n<ul>\n%s\n</ul>%s\n"
                "<footer><a href=\"https://www.example.org/partner\">Partner</a> "
                "<a href=\"http://static.example.net/about.html\">About the network</a></footer>\n"
                "</body></html>\n") % (head, " | ".join(nav), crumb_html, title, links, extra_html)
        # The crawl leaves out every page whose head mentions noindex at all.
        head_text = html.lower().split("<head", 1)[1].split("</head", 1)[0] if "<head" in html.lower() else ""
        self.files[path] = (html.encode("utf-8"), True, "noindex" in head_text[1:])
        linked = ["/"] + ["/%s/" % s for s in self.sections] + [h for h, _ in crumbs] + [h for h, _ in body_links]
        linked += ["https://www.example.org/partner", "http://static.example.net/about.html"]
        self.links[path] = linked

    def build(self):
        home_links = [("/%s/" % s, "Section " + s) for s in self.sections]
        home_links += [("/docs/", "Documents"), ("/search/", "Search"), ("/forum/", "Forum"),
                       ("/private/admin.html", "Admin"), ("/missing-page.html", "Old page"),
                       ("/logo.jpg", "Logo"), ("http://www.example.com/elsewhere.html", "Elsewhere")]
        self.page("/", "Home", [("/", "Home")], home_links)
        for s in self.sections:
            self.page("/%s/" % s, "Section " + s, [("/", "Home"), ("/%s/" % s, s)],
                      [("/%s/" % c, "Topic " + c) for c in self.categories[s]])
            for c in self.categories[s]:
                arts = self.articles[c]
                half = len(arts) // 2
                crumbs = [("/", "Home"), ("/%s/" % s, s), ("/%s/" % c, c)]
                self.page("/%s/" % c, "Topic " + c, crumbs,
                          [("/" + a, a) for a in arts[:half]] + [("/%s/?page=2" % c, "Next page")])
                # The second listing page is the same file asked with a query.
                self.links["/%s/?page=2" % c] = None
                self.page("/%s/page-2.html" % c, "Topic %s page 2" % c, crumbs, [("/" + a, a) for a in arts[half:]])
                for i, a in enumerate(arts):
                    related = self.rng.sample(self.all_articles, 4)
                    links = [("/" + r, "Related") for r in related]
                    if i > 0:
                        links.append(("/" + arts[i - 1], "Previous"))
                    if i + 1 < len(arts):
                        links.append(("/" + arts[i + 1], "Next"))
                    # Relative links as hand-written pages have them.
                    links.append(("../", "Up"))
                    links.append(("page-2.html", "More in this topic"))
                    if i % 25 == 3:
                        links.append(("/forum/viewtopic.php?t=%d&sid=%08x" % (i, self.rng.getrandbits(32)), "Discuss"))
                        links.append(("/forum/posting.php?mode=reply&t=%d" % i, "Reply"))
                    if i % 40 == 5:
                        links.append(("/docs/paper-%s-%d.pdf" % (c.replace("/", "-"), i), "PDF"))
                    if i % 50 == 9:
                        links.append(("/images/photo-%d.jpg" % i, "Photo"))
                        links.append(("/gone/removed-%d.html" % i, "Removed"))
                    if i % 60 == 11:
                        links.append(("/private/draft-%s-%d.html" % (c.replace("/", "-"), i), "Draft"))
                    if i % 33 == 2:
                        links.append(("http://www.example.com/out/%d.html" % i, "Elsewhere"))
                    self.page("/" + a, "Article %s" % a.rsplit("/", 1)[1], crumbs, links)
        self.page("/docs/", "Documents", [("/", "Home")], [])
        self.page("/search/", "Search", [("/", "Home")], [("/search/results.html", "Results")], noindex=True)
        self.page("/search/results.html", "Results", [("/", "Home")], [("/search/hidden-only.html", "Hidden")], noindex=True)
        self.page("/search/hidden-only.html", "Reached only through pages kept out of the index", [("/", "Home")], [])
        self.page("/forum/", "Forum", [("/", "Home")], [("/forum/viewtopic.php?t=1", "Topic one")])
        self.files["/forum/viewtopic.php"] = (b"<html><head><title>Topic</title></head><body>topic</body></html>", True, False)
        self.links["/forum/viewtopic.php"] = []
        self.files["/forum/posting.php"] = (b"<html><head><title>Post</title></head><body>post</body></html>", True, False)
        self.links["/forum/posting.php"] = []
        self.page("/private/admin.html", "Admin", [("/", "Home")], [])
        self.files["/logo.jpg"] = (b"\xff\xd8\xff\xe0JFIF", False, False)
        for path, (content, is_html, noindex) in list(self.files.items()):
            pass
        # Files that links point at but that were not made above.
        for path in list(self.links):
            for link in self.links[path] or []:
                full = self.resolve(path, link)
                if full is None:
                    continue
                p = full.split("?", 1)[0]
                if p.endswith(".pdf") and p not in self.files:
                    self.files[p] = (b"%PDF-1.4\n% bench document\n%%EOF\n", False, False)
                elif p.endswith(".jpg") and p not in self.files:
                    self.files[p] = (b"\xff\xd8\xff\xe0JFIF", False, False)
                elif p.startswith("/private/") and p not in self.files:
                    self.page(p, "Draft", [("/", "Home")], [])

    @staticmethod
    def resolve(page, link):
        """Site path of a link found on page, or None when it leaves the site."""
        if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", link):
            return None
        if link.startswith("/"):
            return link
        folder = page.split("?", 1)[0]
        folder = folder[:folder.rfind("/") + 1]
        parts = (folder + link).split("/")
        out = []
        for part in parts[1:]:
            if part == "..":
                if out:
                    out.pop()
            elif part != ".":
                out.append(part)
        return "/" + "/".join(out)

    def add_orphans(self):
        for i in range(ORPHANS):
            self.page("/orphans/orphan-%03d.html" % i, "Orphan %d" % i, [("/", "Home")], [])

    def write_indexing(self):
        """Sitemaps of every page (and the orphans), the X-Robots-Tag headers."""
        pages = sorted(p for p, (_, is_html, noindex) in self.files.items()
                       if is_html and not noindex and robots_allowed(p) and "?" not in p)
        os.makedirs(os.path.join(self.root, "sitemaps"), exist_ok=True)
        names = []
        for n in range(0, len(pages), 10000):
            name = "sitemaps/pages-%d.xml.gz" % (n // 10000)
            urls = "".join("<url><loc>%s%s</loc></url>\n" % (self.base, p) for p in pages[n:n + 10000])
            xml = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                   '<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">\n%s</urlset>\n' % urls)
            with open(os.path.join(self.root, name), "wb") as f:
                f.write(gzip.compress(xml.encode("utf-8"), mtime=0))
            names.append(name)
        index = "".join("<sitemap><loc>%s/%s</loc></sitemap>\n" % (self.base, n) for n in names)
        with open(os.path.join(self.root, "sitemaps/index.xml.gz"), "wb") as f:
            f.write(gzip.compress(('<?xml version="1.0" encoding="UTF-8"?>\n<sitemapindex '
                                   'xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">\n%s</sitemapindex>\n'
                                   % index).encode("utf-8"), mtime=0))
        with open(os.path.join(self.root, "robots.txt"), "a") as f:
            f.write("\nSitemap: %s/sitemaps/index.xml.gz\n" % self.base)
        with open(os.path.join(os.path.dirname(self.root), "server.conf"), "w") as f:
            f.write('location ~ /article-0[0-9]0\\.html$ { add_header X-Robots-Tag "noindex"; }\n'
                    'location ~ \\.gz$ { types { application/gzip gz; } }\n')

    def write(self):
        for path, (content, _, _) in self.files.items():
            target = os.path.join(self.root, path.lstrip("/"))
            if path.endswith("/"):
                target = os.path.join(target, "index.html")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(content)
        with open(os.path.join(self.root, "robots.txt"), "w") as f:
            f.write(ROBOTS)

    def expected(self, base):
        """The URLs a correct crawl from base + "/" admits, in no particular order."""
        seen = {"/"}
        queue = deque(["/"])
        admitted = []
        while queue:
            path = queue.popleft()
            url = base + path
            if ignored(url) or len(url) > MAX_LENGTH or not robots_allowed(path):
                continue
            file_path = path.split("?", 1)[0]
            if file_path not in self.files:
                continue  # broken link: a 404
            content, is_html, noindex = self.files[file_path]
            if valid_live_extension(url) and not noindex:
                admitted.append(url)
            if not is_html:
                continue
            links = self.links.get(path)
            if links is None:
                links = self.links.get(file_path) or []
            for link in links:
                full = self.resolve(path, link)
                if full is None or full in seen:
                    continue
                seen.add(full)
                queue.append(full)
        return admitted


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("output")
    ap.add_argument("base_url", help='e.g. "http://127.0.0.1:8080" (no trailing /)')
    ap.add_argument("--pages", type=int, default=20000)
    ap.add_argument("--indexing", action="store_true")
    args = ap.parse_args()
    base = args.base_url.rstrip("/")
    site = Site(os.path.join(args.output, "site"), args.pages, base, args.indexing)
    site.build()
    if args.indexing:
        site.add_orphans()
    site.write()
    if args.indexing:
        site.write_indexing()
        print("pages: %d html, %d files in all, %d orphans listed only in the sitemaps"
              % (sum(1 for v in site.files.values() if v[1]), len(site.files), ORPHANS))
        return
    expected = sorted(site.expected(base))
    with open(os.path.join(args.output, "expected-urls.txt"), "w") as f:
        f.write("\n".join(expected) + "\n")
    html = sum(1 for v in site.files.values() if v[1])
    print("pages: %d html, %d files in all; expected site map: %d URLs" % (html, len(site.files), len(expected)))


if __name__ == "__main__":
    main()
