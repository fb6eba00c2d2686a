#!/usr/bin/env python3
"""The physics figures from one run of driftaway_bench's JSON output.

Each repetition of FloatingStress/N is paired with the same repetition of BulletFloor/N
(and each BusySea/N frame with BulletFloor/400's step), so that the machine's drift
during the run falls on both sides of a ratio; the medians of those ratios are the figures.
Each is given by the wall clock and by the thread's processor time, which leaves out the
time that other programs had the core on a loaded machine.
"""
import json
import statistics
import sys


def main(path):
    with open(path) as f:
        report = json.load(f)
    runs = {}  # name -> {repetition: (wall ms, processor ms, counters)}
    for b in report["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/iterations")[0]
        cost = b.get("ms_per_step", b.get("ms_per_frame"))
        cpu = b.get("cpu_ms_per_step", b.get("cpu_ms_per_frame", cost))
        if cost is None:
            continue
        runs.setdefault(name, {})[b.get("repetition_index", 0)] = (cost, cpu, b)
    if not runs:
        sys.exit(f"{path}: no physics figures in it")

    def order(name):
        kind, _, n = name.partition("/")
        return (kind, int(n) if n.isdigit() else 0)

    print(f"{'benchmark':22} {'median ms':>10} {'min':>8} {'max':>8} {'cpu ms':>8} runs  work")
    for name in sorted(runs, key=order):
        costs = [c for c, _, _ in runs[name].values()]
        cpus = [c for _, c, _ in runs[name].values()]
        counters = next(iter(runs[name].values()))[2]
        unit = "frame" if "ms_per_frame" in counters else "step"
        work = " ".join(f"{k}={counters[k]:g}" for k in ("ripples", "pushes", "recycles", "mean_speed", "objects")
                        if k in counters)
        print(f"{name:22} {statistics.median(costs):10.4f} {min(costs):8.4f} {max(costs):8.4f} "
              f"{statistics.median(cpus):8.4f} {len(costs):4}  per {unit}; {work}")

    def paired(a, b, which):
        if a not in runs or b not in runs:
            return None
        ratios = [runs[a][i][which] / runs[b][i][which] for i in runs[a] if i in runs[b]]
        return ratios or None

    print()
    lines = [(f"FloatingStress/{n}", f"BulletFloor/{n}", "at most 1.05") for n in (100, 400, 1000)]
    lines += [(f"BusySea/{n}", "BulletFloor/400", "at most 1.8" if n == 400 else "reported") for n in (400, 2000)]
    for a, b, goal in lines:
        wall, cpu = paired(a, b, 0), paired(a, b, 1)
        if wall:
            print(f"{a} / {b}: {statistics.median(wall):.3f} by the clock ({min(wall):.3f} to {max(wall):.3f}), "
                  f"{statistics.median(cpu):.3f} by processor time ({min(cpu):.3f} to {max(cpu):.3f}); "
                  f"paired medians of {len(wall)}; goal {goal}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: physics_figures.py BENCHMARK_JSON")
    main(sys.argv[1])
