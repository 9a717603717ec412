#!/usr/bin/env python3
"""Turns the headless runs of scripts/balance into a report.

Reads   OUT/runs/seed-<n>.log   the "race ..." and "garage ..." lines of one run
Writes  OUT/runs/seed-<n>.csv   one row per level
        OUT/summary.txt         the figures a designer reads first
        OUT/coins.png, OUT/top.png, OUT/models.png, OUT/spending.png   (gnuplot)

Per level the CSV holds what the garage did before the race (cars bought, merges, the
best merge level on the board, coins on leaving) and what the race paid (place, time,
trick score, coins after the win). A car model is counted as reached on the level at
whose garage the board first made it the race car (merge level L is model L mod 20).

Run by scripts/balance; by hand: python3 tools/balance/report.py OUT LEVELS
"""

import csv
import glob
import os
import re
import statistics
import subprocess
import sys

LINE = re.compile(r"^(race|garage) (.*)$")
FIELDS = ["level", "bought", "merged", "top", "coins_after_garage", "place", "time", "score", "coins_after_race",
          "earned"]


def parse(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        m = LINE.match(line.strip())
        if not m:
            continue
        values = dict(kv.split("=", 1) for kv in m.group(2).split())
        level = int(values["level"])
        row = rows.setdefault(level, {"level": level})
        if m.group(1) == "garage":
            row.update(bought=int(values["bought"]), merged=int(values["merged"]), top=int(values["top"]),
                       coins_after_garage=int(values["coins"]))
        else:
            row.update(place=int(values["place"]), time=int(values["time"]), score=int(values["score"]),
                       coins_after_race=int(values["coins"]))
    ordered = [rows[k] for k in sorted(rows)]
    top = 0
    before = 0
    for row in ordered:
        # The first level has no garage: nothing bought, the starting car.
        row.setdefault("bought", 0)
        row.setdefault("merged", 0)
        top = max(top, row.get("top", top))
        row["top"] = top
        row.setdefault("coins_after_garage", before)
        after = row.get("coins_after_race", row["coins_after_garage"])
        row["earned"] = after - row["coins_after_garage"]
        before = after
    return ordered


def write_csv(path, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS, extrasaction="ignore")
        w.writeheader()
        for row in rows:
            w.writerow({k: row.get(k, "") for k in FIELDS})


def first_reached(rows):
    """Merge level -> the level on which the board first showed it."""
    reached = {0: 1}
    for row in rows:
        for level in range(row["top"] + 1):
            reached.setdefault(level, row["level"])
    return reached


def gnuplot(script):
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
        return True
    except (OSError, subprocess.CalledProcessError) as e:
        print("report: gnuplot failed (%s); the CSV files are complete" % e, file=sys.stderr)
        return False


def main():
    out, levels = sys.argv[1], int(sys.argv[2])
    runs = {}
    for log in sorted(glob.glob(os.path.join(out, "runs", "seed-*.log"))):
        seed = os.path.basename(log)[5:-4]
        rows = parse(log)
        write_csv(log[:-4] + ".csv", rows)
        runs[seed] = rows
    if not runs:
        sys.exit("report: no runs in " + out)

    lines = ["Balance over the first %d levels, %d seeded autopilot runs (seeds %s)" %
             (levels, len(runs), " ".join(runs))]
    complete = [r for r in runs.values() if len(r) >= levels]
    lines.append("runs that reached level %d: %d of %d" % (levels, len(complete), len(runs)))
    for label, key in (("coins paid at the finish per level", "earned"), ("cars bought per garage visit", "bought"),
                       ("merges per garage visit", "merged")):
        values = [row[key] for r in runs.values() for row in r if row["level"] > 1 or key == "earned"]
        lines.append("%s: mean %.1f, median %.1f" % (label, statistics.mean(values), statistics.median(values)))
    for at in (2, 5, 10, 20, 30, 40):
        tops = [r[at - 1]["top"] for r in runs.values() if len(r) >= at]
        coins = [r[at - 1]["coins_after_race"] for r in runs.values() if len(r) >= at and "coins_after_race" in r[at - 1]]
        if tops:
            lines.append("level %2d: best merge level %s (mean %.1f), coins after the race mean %.0f" %
                         (at, "/".join(str(t) for t in tops), statistics.mean(tops),
                          statistics.mean(coins) if coins else 0))
    reached = [first_reached(r) for r in runs.values()]
    top_level = max(max(r) for r in reached)
    model_rows = []
    for level in range(top_level + 1):
        got = [r[level] for r in reached if level in r]
        model_rows.append((level, statistics.mean(got), len(got)))
        lines.append("merge level %2d (model %2d, label %2d): first on level %.1f on average, in %d of %d runs" %
                     (level, level % 20, level + 1, statistics.mean(got), len(got), len(runs)))
    with open(os.path.join(out, "summary.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))

    with open(os.path.join(out, "models.dat"), "w", encoding="utf-8") as f:
        for level, mean, count in model_rows:
            f.write("%d %.2f %d\n" % (level, mean, count))
    plots = []
    for seed in runs:
        plots.append("'%s' every ::1 using 1:%%d with linespoints title 'seed %s'" %
                     (os.path.join(out, "runs", "seed-%s.csv" % seed), seed))
    common = "set terminal pngcairo size 900,560 font ',10'\nset datafile separator ','\nset key top left\n" \
             "set grid\nset xlabel 'level'\nset xrange [1:%d]\n" % levels
    gnuplot(common + "set output '%s'\nset title 'coins after each race'\nset ylabel 'coins'\nplot %s\n" %
            (os.path.join(out, "coins.png"), ", ".join(p % 9 for p in plots)))
    gnuplot(common + "set output '%s'\nset title 'best merge level on the board (the race car is model level mod 20)'\n"
            "set ylabel 'merge level'\nplot %s\n" % (os.path.join(out, "top.png"), ", ".join(p % 4 for p in plots)))
    gnuplot(common + "set output '%s'\nset title 'cars bought per garage visit'\nset ylabel 'cars'\nplot %s\n" %
            (os.path.join(out, "spending.png"), ", ".join(p % 2 for p in plots)))
    gnuplot("set terminal pngcairo size 900,560 font ',10'\nset output '%s'\nset grid\n"
            "set title 'level on which each merge level first became the race car (mean over runs)'\n"
            "set xlabel 'merge level (model = level mod 20)'\nset ylabel 'level'\nset style fill solid 0.6\n"
            "set boxwidth 0.7\nunset key\nset xrange [-0.6:*]\nset yrange [0:*]\nplot '%s' using 1:2 with boxes, '' using 1:2:(sprintf('%%.0f', $2)) "
            "with labels offset 0,0.7\n" % (os.path.join(out, "models.png"), os.path.join(out, "models.dat")))


if __name__ == "__main__":
    main()
