#!/usr/bin/env python3
"""Prints the oscillator benchmark's table from a JSON run of bench_play: per configuration the
ns per oscillator-sample of play, of the hand-written loops and of the solver's read (the fastest
repetition, or the median with --median), and play's ratio to each. Usage: play_ratios.py
run.json [--median], the run made with --benchmark_format=json and --benchmark_repetitions."""
import json
import re
import sys


def main(path, statistic):
    runs = json.load(open(path))["benchmarks"]
    ns = {}
    for b in runs:
        if b.get("aggregate_name") == statistic and "ns_per_osc_sample" in b:
            ns[b["run_name"]] = b["ns_per_osc_sample"] * 1e9
    configs = [m.group(1) for k in ns if (m := re.match(r"BM_play/table/(n:.*)", k))]

    def order(c):
        n, hz, ramps, shared = (int(p.split(":")[1]) for p in c.split("/"))
        return (shared, -ramps, n, hz)

    print(f"{'N':>5} {'Hz':>5} {'ramps':>5} {'curve':>6} | {'play':>5} {'tight':>5} {'text':>5} "
          f"{'solver':>6} | {'/tight':>6} {'/text':>6} {'/solver':>7}")
    for c in sorted(configs, key=order):
        n, hz, ramps, shared = (int(p.split(":")[1]) for p in c.split("/"))
        p, t, x, s = (ns.get(f"BM_{v}/{c}", float("nan")) for v in
                      ("play/table", "reference/tight", "reference/textbook", "play/solver"))
        print(f"{n:>5} {hz:>5} {'yes' if ramps else 'held':>5} {'shared' if shared else 'own':>6} | "
              f"{p:5.2f} {t:5.2f} {x:5.2f} {s:6.2f} | {p / t:6.2f} {p / x:6.2f} {p / s:7.2f}")
    for k in sorted(ns):
        if not k.startswith(("BM_play/", "BM_reference/")):
            print(f"{k}: {ns[k]:.2f} ns per oscillator-sample")


if __name__ == "__main__":
    main(sys.argv[1], "median" if "--median" in sys.argv else "min")
