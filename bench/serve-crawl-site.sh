# Sourced by the crawl benchmarks (run-crawl.sh, run-app-crawl.sh,
# run-crawl-indexing.sh) after PAGES is set (and INDEXING=1 for the site with
# canonical links, alternates, images, X-Robots-Tag headers and sitemaps):
# builds the site of PAGES pages (bench/make_site.py) in a fresh
# WORK folder, serves it with nginx on loopback at BASE, and removes it all
# on exit (KEEP=1 keeps the files). Defines elapsed_seconds, peak_mb and
# requests for the measurements. A benchmark of another site (run-render.sh)
# defines make_bench_site, which builds it into $WORK/site, and may set
# SERVER_CONFIG (directives for nginx's server block).
WORK=$(mktemp -d /tmp/varnolt-crawl-bench.XXXXXX)
chmod 755 "$WORK"   # nginx workers run as an unprivileged user
NGINX_PID=""
cleanup() {
  if [[ -n "$NGINX_PID" ]] && kill -0 "$NGINX_PID" 2>/dev/null; then kill "$NGINX_PID"; wait "$NGINX_PID" 2>/dev/null || true; fi
  if [[ "${KEEP:-0}" == 1 ]]; then echo "crawl benchmark: files kept in $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
BASE="http://127.0.0.1:$PORT"
SITE_OPTIONS=()
[[ "${INDEXING:-0}" == 1 ]] && SITE_OPTIONS+=(--indexing)
if declare -F make_bench_site >/dev/null; then
  make_bench_site
else
  python3 bench/make_site.py "$WORK" "$BASE" --pages "$PAGES" "${SITE_OPTIONS[@]}"
fi
SERVER_EXTRA=""
[[ -f "$WORK/server.conf" ]] && SERVER_EXTRA="include $WORK/server.conf;"

mkdir -p "$WORK/nginx/logs" "$WORK/nginx/tmp"
cat >"$WORK/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/logs/error.log warn;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log $WORK/nginx/logs/access.log;
  client_body_temp_path $WORK/nginx/tmp/body;
  proxy_temp_path $WORK/nginx/tmp/proxy;
  fastcgi_temp_path $WORK/nginx/tmp/fastcgi;
  uwsgi_temp_path $WORK/nginx/tmp/uwsgi;
  scgi_temp_path $WORK/nginx/tmp/scgi;
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$PORT;
    root $WORK/site;
    index index.html;
    $SERVER_EXTRA
    ${SERVER_CONFIG:-}
  }
}
CONF
/usr/sbin/nginx -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" &
NGINX_PID=$!
for _ in $(seq 100); do
  curl -s -o /dev/null "$BASE/robots.txt" && break
  sleep 0.1
done

# Wall time and peak memory from /usr/bin/time -v.
elapsed_seconds() { awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$1"; }
peak_mb() { awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }
# Pages: distinct URLs asked for (wget's spider mode sends HEAD and GET for
# many pages; each URL counts once for both crawlers).
requests() { awk '{ print $7 }' "$WORK/nginx/logs/access.log" | sort -u | wc -l; }
