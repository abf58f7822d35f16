#!/usr/bin/env bash
# Imports a 10,000,000-line access log and a 10,000,000-line CDX index with
# `varnolt-cli import` and measures it against awk printing the same URL
# column of the same file, in the same run. Goals: the import at least 0.5x
# awk's speed (CPU time), and its memory bound by the resulting site map, not
# by the file: the memory per URL of the site map stays the same whether the
# whole file or its first tenth is imported.
# LINES (default 10000000) changes the size. Then a site's sitemaps as a
# large site publishes them (an index of files of 50,000 URLs each,
# SITEMAP_URLS in all, default 2,000,000), served by nginx on loopback and
# imported from the index's URL, against awk printing the <loc> column of the
# same files on disk; the same memory check with the index of its first
# tenth of files. Results go to bench/results/import.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
LINES=${LINES:-10000000}
cmake --build "$BUILD_DIR" --target varnolt-cli >/dev/null
CLI="$BUILD_DIR/src/cli/varnolt-cli"
WORK=$(mktemp -d /tmp/varnolt-bench-import-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$RESULTS_DIR"

# The site: 50,000 pages, 20,000 images, scripts and style sheets; visitors
# ask for pages and their assets, some with a query, a few requests fail.
make_log() { # lines file
  mawk -v n="$1" 'BEGIN {
    srand(7);
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", mon, " ");
    for (i = 0; i < n; i++) {
      r = rand();
      if (r < 0.45) path = sprintf("/section%d/page%d.html", int(rand() * 50), int(rand() * 1000));
      else if (r < 0.55) path = sprintf("/section%d/page%d.html?ref=%d", int(rand() * 50), int(rand() * 1000), int(rand() * 20));
      else if (r < 0.85) path = sprintf("/img/photo%d.jpg", int(rand() * 20000));
      else if (r < 0.95) path = sprintf("/static/app%d.js", int(rand() * 100));
      else path = sprintf("/missing%d.html", int(rand() * 5000));
      status = (r >= 0.95) ? 404 : (rand() < 0.1 ? 304 : 200);
      method = (rand() < 0.01) ? "POST" : "GET";
      printf "198.51.%d.%d - - [%02d/%s/2024:%02d:%02d:%02d +0000] \"%s %s HTTP/1.1\" %d %d \"https://www.example.com/\" \"Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0\"\n",
        int(rand() * 256), int(rand() * 256), 1 + int(rand() * 28), mon[1 + int(rand() * 12)],
        int(rand() * 24), int(rand() * 60), int(rand() * 60), method, path, status, int(rand() * 50000);
    }
  }' >"$2"
}

# An archive's index of the same site: captures sorted by URL key, several
# a page over the years, images and scripts among them, some redirects.
make_cdx() { # lines file
  mawk -v n="$1" 'BEGIN {
    srand(11);
    print " CDX N b a m s k r M S V g";
    urls = 200000; per = int(n / urls); if (per < 1) per = 1;
    for (u = 0; u < urls && printed < n; u++) {
      kind = u % 10;
      if (kind < 6) { path = sprintf("section%d/page%d.html", u % 50, u); mime = "text/html"; }
      else if (kind < 9) { path = sprintf("img/photo%d.jpg", u); mime = "image/jpeg"; }
      else { path = sprintf("static/app%d.js", u); mime = "application/javascript"; }
      for (c = 0; c < per && printed < n; c++) {
        status = (rand() < 0.05) ? 301 : 200;
        printf "com,example)/%s 20%02d%02d%02d%02d%02d%02d http://www.example.com/%s %s %d SHA1AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA - - %d %d crawl-%05d.warc.gz\n",
          path, 10 + c % 15, 1 + int(rand() * 12), 1 + int(rand() * 28), int(rand() * 24), int(rand() * 60),
          int(rand() * 60), path, mime, status, 500 + int(rand() * 50000), int(rand() * 1e9), int(rand() * 1000);
        printed++;
      }
    }
  }' >"$2"
}

# "wall user+sys maxrss_kB" of a command.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr" || {
    cat "$WORK/stderr" >&2
    return 1
  }
  read -r wall user sys rss <"$WORK/time"
  echo "$wall $(echo "$user + $sys" | bc) $rss"
}

# Prints and keeps one source's figures against awk's: a heading, then
# the three measurements ("wall cpu rss") and the URL counts of the whole
# source and of its first tenth.
print_figures() { # heading awk-figure import-figure small-figure items small-items goal-note
  local aw ac ar iw ic ir sw sc sr
  read -r aw ac ar <<<"$2"
  read -r iw ic ir <<<"$3"
  read -r sw sc sr <<<"$4"
  {
    echo "$1"
    printf "  awk (mawk) print of the URL column: %6.2f s wall, %6.2f s CPU, %7d kB max RSS\n" "$aw" "$ac" "$ar"
    printf "  varnolt-cli import (whole run):      %6.2f s wall, %6.2f s CPU, %7d kB max RSS\n" "$iw" "$ic" "$ir"
    printf "  speed against awk (CPU): %.2fx%s; wall: %.2fx\n" "$(echo "$ac / $ic" | bc -l)" "$7" \
      "$(echo "$aw / $iw" | bc -l)"
    printf "  the first tenth: %d URLs, %7d kB max RSS (%.2f of the whole source's)\n" "$6" "$sr" \
      "$(echo "$sr / $ir" | bc -l)"
    printf "  max RSS per URL of the site map: %.2f kB (whole source), %.2f kB (first tenth)\n" \
      "$(echo "$ir / $5" | bc -l)" "$(echo "$sr / $6" | bc -l)"
  } | tee -a "$RESULTS_DIR/import.txt"
}

report() { # name file awk-column import-arguments...
  local name=$1 file=$2 column=$3
  shift 3
  local awk_fig import_fig small_fig items small_items
  # Warm the page cache for both readers alike.
  cat "$file" >/dev/null
  awk_fig=$(measure mawk "{ print \$$column }" "$file")
  rm -f "$WORK/p.vlt"
  import_fig=$(measure "$CLI" import "$file" --project "$WORK/p.vlt" --list-urls "$WORK/urls.txt" "$@")
  items=$(wc -l <"$WORK/urls.txt")
  head -n $((LINES / 10)) "$file" >"$WORK/small"
  rm -f "$WORK/s.vlt"
  small_fig=$(measure "$CLI" import "$WORK/small" --project "$WORK/s.vlt" --list-urls "$WORK/small-urls.txt" "$@")
  small_items=$(wc -l <"$WORK/small-urls.txt")
  print_figures "$name: $(wc -l <"$file") lines, $(du -h "$file" | cut -f1), $items URLs in the site map" \
    "$awk_fig" "$import_fig" "$small_fig" "$items" "$small_items" " (goal >= 0.5x)"
}

: >"$RESULTS_DIR/import.txt"
echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$RESULTS_DIR/import.txt"
make_log "$LINES" "$WORK/access.log"
report "access log" "$WORK/access.log" 7 --format log --prefix https://www.example.com/
rm -f "$WORK/access.log"
make_cdx "$LINES" "$WORK/index.cdx"
report "CDX index" "$WORK/index.cdx" 3 --format cdx --prefix https://www.example.com/

# The sitemaps: files of 50,000 <url> entries (one a line, with lastmod and
# changefreq), an index of them all and one of the first tenth.
SITEMAP_URLS=${SITEMAP_URLS:-2000000}
make_bench_site() {
  mkdir -p "$WORK/site"
  mawk -v n="$SITEMAP_URLS" -v dir="$WORK/site" -v base="$BASE" 'BEGIN {
    per = 50000; files = int((n + per - 1) / per); tenth = int((files + 9) / 10);
    head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    ns = "xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"";
    print head "\n<sitemapindex " ns ">" > (dir "/index.xml");
    print head "\n<sitemapindex " ns ">" > (dir "/index-tenth.xml");
    for (f = 0; f < files; f++) {
      name = sprintf("sitemap-%04d.xml", f);
      printf "<sitemap><loc>%s/%s</loc></sitemap>\n", base, name > (dir "/index.xml");
      if (f < tenth) printf "<sitemap><loc>%s/%s</loc></sitemap>\n", base, name > (dir "/index-tenth.xml");
      out = dir "/" name;
      print head "\n<urlset " ns ">" > out;
      for (i = f * per; i < (f + 1) * per && i < n; i++)
        printf "<url><loc>%s/section%d/page%d.html</loc><lastmod>20%02d-%02d-%02d</lastmod><changefreq>weekly</changefreq></url>\n",
          base, i % 50, i, 10 + i % 15, 1 + i % 12, 1 + i % 28 > out;
      print "</urlset>" > out;
      close(out);
    }
    print "</sitemapindex>" > (dir "/index.xml");
    print "</sitemapindex>" > (dir "/index-tenth.xml");
  }'
}
(
  # shellcheck source=serve-crawl-site.sh
  source bench/serve-crawl-site.sh
  cat "$WORK"/site/sitemap-*.xml >/dev/null
  awk_fig=$(measure mawk -F'[<>]' '/<loc>/ { print $5 }' "$WORK"/site/sitemap-*.xml)
  import_fig=$(measure "$CLI" import "$BASE/index.xml" --format sitemap --project "$WORK/p.vlt" \
    --list-urls "$WORK/urls.txt")
  items=$(wc -l <"$WORK/urls.txt")
  small_fig=$(measure "$CLI" import "$BASE/index-tenth.xml" --format sitemap --project "$WORK/s.vlt" \
    --list-urls "$WORK/small-urls.txt")
  small_items=$(wc -l <"$WORK/small-urls.txt")
  print_figures "sitemap index: $(ls "$WORK"/site/sitemap-*.xml | wc -l) files, $(du -ch "$WORK"/site/sitemap-*.xml |
    tail -1 | cut -f1), $items URLs in the site map (imported from nginx)" \
    "$awk_fig" "$import_fig" "$small_fig" "$items" "$small_items" ""
)
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$RESULTS_DIR/import.txt"
