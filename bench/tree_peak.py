#!/usr/bin/env python3
"""Samples the resident memory of a process and everything below it five
times a second until the process ends, and prints the peaks in MB: the
whole tree, and the part below processes whose program is named --part.

  tree_peak.py PID [--part varnolt-render]
"""
import argparse
import os
import time


def processes():
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                argv0 = f.read().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        fields = stat[stat.rfind(")") + 2:].split()
        table[int(entry)] = (int(fields[1]), int(fields[21]) * os.sysconf("SC_PAGE_SIZE"), os.path.basename(argv0))
    return table


def below(table, root):
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(p for p, (parent, _, _) in table.items() if parent == pid)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pid", type=int)
    parser.add_argument("--part", default="")
    args = parser.parse_args()
    peak_all = peak_part = 0
    while os.path.exists("/proc/%d" % args.pid):
        table = processes()
        tree = [p for p in below(table, args.pid) if p in table]
        peak_all = max(peak_all, sum(table[p][1] for p in tree))
        if args.part:
            roots = [p for p in tree if table[p][2] == args.part]
            part = set()
            for r in roots:
                part.update(below(table, r))
            peak_part = max(peak_part, sum(table[p][1] for p in part if p in table))
        time.sleep(0.2)
    print("%.0f %.0f" % (peak_all / 2**20, peak_part / 2**20))


if __name__ == "__main__":
    main()
