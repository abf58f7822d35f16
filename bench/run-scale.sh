#!/usr/bin/env bash
# A shop-site project of 1,000,000 and of 10,000,000 items (the fields of
# bench_project_file write), each step in a fresh process under
# /usr/bin/time, so that each step's peak memory is its process's:
#   load                        bench_project_file read
#   editor: open                bench_app_editor scale (load, window, first paint)
#   editor: sort by URL         the same process, one ascending sort and its repaint
#   editor: highlight           the same process, Highlight 404 Errors and its repaint
#   XML sitemap                 bench_scale xml: 50,000 URLs a file (200 files and the index at 10M)
#   save                        bench_scale save: the loaded project saved again, compared byte for byte
# Goals: the peak memory of every step at most 0.8x the project file's size;
# the time per item of every step at the larger size at most 1.2x its time
# per item at the smaller one. Times are judged in CPU time: on the shared
# machine a long run's wall time mostly measures how long it waited for a
# core (wall and user time are printed beside it).
#
# Projects are kept in SCALE_DIR (default BUILD_DIR/scale) and made only when
# missing; each size's figures go to RESULTS_DIR/scale-<items>.txt, so
# SCALE_SIZES=10000000 measures the large size again and reuses the last
# figures of the small one. ROUNDS (default 3) runs of the small size give
# medians; the large one runs LARGE_ROUNDS times (default 1): one round of
# 10,000,000 items takes about half an hour on the shared 2-core machine.
# SCALE_STEPS (default "load editor xml save") picks the steps to run.
# Needs about 12 GB of disk in SCALE_DIR and 5 GB of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
SCALE_DIR=${SCALE_DIR:-$BUILD_DIR/scale}
SIZES=${SCALE_SIZES:-1000000 10000000}
SMALL=${SCALE_SMALL:-1000000}
LARGE=${SCALE_LARGE:-10000000}
STEPS=" ${SCALE_STEPS:-load editor xml save} "
mkdir -p "$RESULTS_DIR" "$SCALE_DIR"
export QT_QPA_PLATFORM=offscreen
# Saved copies and sitemaps go to a run folder in SCALE_WORK (default
# SCALE_DIR), removed at the end.
work=$(mktemp -d "${SCALE_WORK:-$SCALE_DIR}/run-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs a step under /usr/bin/time; its key=value lines plus wall, CPU and
# peak memory of the whole process go to the size's figures, prefixed.
step() {
  local name=$1 round=$2
  shift 2
  /usr/bin/time -f "process_seconds=%e\nprocess_cpu_seconds=%U %S\nprocess_peak_kb=%M" -o "$work/time" \
    "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  {
    grep '=' "$work/out" | sed "s/^/$name.$round./"
    awk -F= -v p="$name.$round." '/process_cpu_seconds/ {split($2, t, " "); printf "%s%s=%.3f\n", p, $1, t[1] + t[2]; next}
                                   {print p $0}' "$work/time"
  } >>"$figures"
}

for items in $SIZES; do
  project=$SCALE_DIR/shop-$items.vlt
  if [ ! -s "$project" ]; then
    echo "making $project"
    "$BUILD_DIR/bench/bench_project_file" write "$project.part" "$items" >/dev/null
    mv "$project.part" "$project"
  fi
  rounds=${ROUNDS:-3}
  [ "$items" -ge "$LARGE" ] && rounds=${LARGE_ROUNDS:-1}
  figures=$RESULTS_DIR/scale-$items.txt
  # Figures of the steps not run this time stay as they were.
  kept=$work/kept
  : >"$kept"
  if [ -f "$figures" ]; then
    grep -v -E "^(items|file_bytes|rounds|load_average)=|^($(echo $STEPS | tr ' ' '|'))\." "$figures" >"$kept" || true
  fi
  {
    cat "$kept"
    echo "items=$items"
    echo "file_bytes=$(stat -c %s "$project")"
    echo "rounds=$rounds"
    echo "load_average=$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' '/')"
  } >"$figures"
  cat "$project" >/dev/null # every step reads from a warm page cache
  for round in $(seq "$rounds"); do
    echo "== $items items, round $round of $rounds (load $(cut -d' ' -f1-3 /proc/loadavg))"
    [[ $STEPS == *" load "* ]] && step load "$round" "$BUILD_DIR/bench/bench_project_file" read "$project"
    [[ $STEPS == *" editor "* ]] && step editor "$round" "$BUILD_DIR/bench/app/bench_app_editor" scale "$project"
    if [[ $STEPS == *" xml "* ]]; then
      mkdir -p "$work/xml"
      step xml "$round" "$BUILD_DIR/bench/bench_scale" xml "$project" "$work/xml"
      rm -rf "$work/xml"
    fi
    if [[ $STEPS == *" save "* ]]; then
      step save "$round" "$BUILD_DIR/bench/bench_scale" save "$project" "$work/again.vlt"
      # The items and all that follows them must come back byte for byte.
      # The settings on line 2 may differ in settings newer than the
      # project file, which this build writes with their defaults.
      if cmp -s <(tail -n +3 "$project") <(tail -n +3 "$work/again.vlt"); then
        echo "save.$round.identical=1" >>"$figures"
      else
        echo "save.$round.identical=0" >>"$figures"
      fi
      if cmp -s "$project" "$work/again.vlt"; then
        echo "save.$round.settings_same=1" >>"$figures"
      else
        echo "save.$round.settings_same=0" >>"$figures"
      fi
      rm -f "$work/again.vlt"
    fi
  done
done

python3 - "$RESULTS_DIR" "$SMALL" "$LARGE" <<'PY' | tee "$RESULTS_DIR/scale.txt"
import statistics, sys
results, small, large = sys.argv[1], sys.argv[2], sys.argv[3]

def read(items):
    try:
        lines = open(f"{results}/scale-{items}.txt").read().split()
    except OSError:
        return None
    out = {}
    for line in lines:
        key, value = line.split("=", 1)
        out[key] = value
    return out

def median(fig, step, key):
    if key.endswith("_system_seconds"):
        # CPU less user time, round by round.
        cpu, user = key.replace("_system_", "_cpu_"), key.replace("_system_", "_user_")
        values = [float(v) - float(fig[k.replace(cpu, user)]) for k, v in fig.items()
                  if k.startswith(step + ".") and k.endswith("." + cpu) and k.count(".") == 2
                  and k.replace(cpu, user) in fig]
    else:
        values = [float(v) for k, v in fig.items() if k.startswith(step + ".") and k.endswith("." + key)
                  and k.count(".") == 2]
    return statistics.median(values) if values else None

# (label, process step, figure key, what the figure is)
rows = [
    ("load", "load", "load_seconds"),
    ("editor: open (load, window, paint)", "editor", "open_seconds"),
    ("editor: sort by URL", "editor", "sort_url_seconds"),
    ("editor: highlight 404 errors", "editor", "highlight_seconds"),
    ("XML sitemap, 50,000 a file", "xml", "xml_seconds"),
    ("save", "save", "save_seconds"),
]
figs = {items: read(items) for items in (small, large)}
for items, fig in figs.items():
    if not fig:
        continue
    size = int(fig["file_bytes"])
    print(f"== {int(items):,} items, project file {size / 1e6:,.0f} MB, {fig['rounds']} round(s), "
          f"load average {fig['load_average']}")
    print(f"{'step':38s} {'wall s':>8s} {'CPU s':>8s} {'us/item':>8s} {'peak MB':>8s} {'peak/file':>9s}")
    for label, step, key in rows:
        wall = median(fig, step, key)
        cpu = median(fig, step, key.replace("_seconds", "_cpu_seconds"))
        peak = median(fig, step, "process_peak_kb")
        if wall is None:
            continue
        peak_mb = peak * 1024 / 1e6
        print(f"{label:38s} {wall:8.2f} {cpu if cpu is not None else float('nan'):8.2f} "
              f"{wall / int(items) * 1e6:8.3f} {peak_mb:8.0f} {peak_mb * 1e6 / size:9.2f}")
    same = [v for k, v in fig.items() if k.endswith(".identical")]
    if same:
        print(f"saved again byte for byte: {'yes' if all(v == '1' for v in same) else 'NO'}")

if all(figs.values()):
    s, l = figs[small], figs[large]
    n = int(large) / int(small)
    print(f"== time per item at {int(large):,} against {int(small):,} (goal: at most 1.2), "
          f"peak memory against file size (goal: at most 0.8)")
    worst_ratio, worst_user, worst_peak = 0.0, 0.0, 0.0
    for label, step, key in rows:
        parts = []
        for what, k in (("wall", key), ("CPU", key.replace("_seconds", "_cpu_seconds")),
                        ("user", key.replace("_seconds", "_user_seconds")),
                        ("system", key.replace("_seconds", "_system_seconds"))):
            a, b = median(s, step, k), median(l, step, k)
            if a and b:
                ratio = b / a / n
                parts.append(f"{what} {ratio:.2f}")
                if what == "CPU":
                    worst_ratio = max(worst_ratio, ratio)
                if what == "user":
                    worst_user = max(worst_user, ratio)
        peak_kb = median(l, step, "process_peak_kb")
        if not parts or peak_kb is None:
            continue  # a step not measured at both sizes
        peak = peak_kb * 1024 / int(l["file_bytes"])
        worst_peak = max(worst_peak, peak)
        print(f"{label:38s} {', '.join(parts):48s} peak/file {peak:.2f}")
    print(f"worst time-per-item ratio in CPU time {worst_ratio:.2f} ({'met' if worst_ratio <= 1.2 else 'NOT MET'}), "
          f"in user time {worst_user:.2f} ({'met' if worst_user <= 1.2 else 'NOT MET'}), "
          f"worst peak/file {worst_peak:.2f} ({'met' if worst_peak <= 0.8 else 'NOT MET'})")
PY
