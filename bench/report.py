#!/usr/bin/env python3
"""Runs every benchmark program and prints one table: figure, Mirthwick, baseline, ratio.

Each program writes Google Benchmark JSON. A case named <figure>_Mirthwick[/args]
is paired with <figure>_Baseline[/args] (same name and arguments); the ratio is
Mirthwick's CPU time over the baseline's (CPU time, not wall time: the machines
these run on are shared, and waiting for a core is not work); wall times and
their ratio are printed beside it. A case that times another process gives its
CPU and wall seconds as the counters "cpu_seconds" and "wall_seconds". A case
with an "MB" counter is a memory figure and shows megabytes. Cases outside the
pairing scheme are left out.

usage: report.py [--min-time SECONDS] PROGRAM...
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def run(program, min_time):
    """The program's benchmark cases, from its JSON output; None when it failed."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        args = [program, "--benchmark_out=" + path, "--benchmark_out_format=json"]
        if min_time:
            args.append("--benchmark_min_time=" + min_time)
        result = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            sys.stderr.write(result.stderr)
            print("%s: exit status %d" % (program, result.returncode), file=sys.stderr)
            return None
        with open(path) as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        print("%s: %s" % (program, e), file=sys.stderr)
        return None
    finally:
        os.unlink(path)


def split(name):
    """('Frame_title', 'Mirthwick', '/9') for 'Frame_title_Mirthwick/9'; None when unpaired."""
    base, slash, args = name.partition("/")
    for side in ("Mirthwick", "Baseline"):
        if base.endswith("_" + side):
            rest = "/".join(a for a in args.split("/") if a and not a.startswith(("iterations:", "min_time:")))
            return base[: -len(side) - 1], side, ("/" + rest) if rest else ""
    return None


def seconds_text(seconds):
    if seconds >= 1e-3:
        return "%.2f ms" % (seconds * 1e3)
    return "%.1f µs" % (seconds * 1e6)


def value(case, clock="cpu"):
    """(number, text) of a case: CPU (or wall) seconds for timings, megabytes for
    memory figures (the same for both clocks)."""
    if "MB" in case:
        return case["MB"], "%.1f MB" % case["MB"]
    counter = clock + "_seconds"
    if counter in case:
        seconds = case[counter]
    else:
        seconds = case["cpu_time" if clock == "cpu" else "real_time"] * UNIT_SECONDS.get(case.get("time_unit", "ns"), 1e-9)
    return seconds, seconds_text(seconds)


def ratio(ours, base):
    return "%.2f" % (ours[0] / base[0]) if ours and base and base[0] > 0 else "—"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--min-time", default="", help="--benchmark_min_time for every program")
    parser.add_argument("programs", nargs="+")
    options = parser.parse_args()
    rows = {}  # (figure, args) -> {side: case}
    order = []
    failed = False
    for program in options.programs:
        print("running %s" % os.path.basename(program), file=sys.stderr)
        cases = run(program, options.min_time)
        if cases is None:
            failed = True
            continue
        for case in cases:
            if case.get("run_type") == "aggregate" and case.get("aggregate_name") != "median":
                continue
            if case.get("error_occurred"):
                print("%s: %s" % (case["name"], case.get("error_message", "error")), file=sys.stderr)
                failed = True
                continue
            parts = split(case.get("run_name", case["name"]))
            if not parts:
                continue
            figure, side, args = parts
            key = (figure, args)
            if key not in rows:
                rows[key] = {}
                order.append(key)
            rows[key][side] = case
    table = [("figure", "Mirthwick CPU", "baseline CPU", "ratio", "Mirthwick wall", "baseline wall", "wall ratio")]
    for key in order:
        sides = rows[key]
        cells = [key[0] + key[1]]
        memory = any("MB" in case for case in sides.values())
        for clock in ("cpu", "wall"):
            ours = value(sides["Mirthwick"], clock) if "Mirthwick" in sides else None
            base = value(sides["Baseline"], clock) if "Baseline" in sides else None
            if clock == "wall" and memory:
                cells += ["", "", ""]
                continue
            cells += [ours[1] if ours else "—", base[1] if base else "—", ratio(ours, base)]
        table.append(tuple(cells))
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    for i, row in enumerate(table):
        print("| " + " | ".join(cell.ljust(widths[j]) for j, cell in enumerate(row)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
