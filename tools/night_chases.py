#!/usr/bin/env python3
"""Plays autoplayed nights headless and reports how long the murderers chased.

usage: tools/night_chases.py [--game build/app/game/duskwell] [--seeds 1-25] [--murderers 0-7]
                             [--mode 1] [--jobs 5] [--limit 60]
Each night starts in the lobby on a fresh save whose level opens the murderer; the bot takes the
highest open one. Fails when a night gives up or a chase lasts longer than --limit seconds.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHASE = re.compile(r"murderer chase over after ([0-9.]+) s")
RESULT = re.compile(r"autoplay: (result=\S+|gave up[^\n]*)")


def span(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def night(game, save_tool, murderer, seed, mode):
    with tempfile.TemporaryDirectory(prefix="dw-chase-") as save:
        subprocess.run([save_tool, "set", "_LevelPlayer", "int", str(murderer), "--save-dir", save],
                       check=True, capture_output=True)
        run = subprocess.run([game, "--headless", "--scene", "Lobby", "--autoplay", "--autoplay-mode", str(mode),
                              "--seed", str(seed), "--save-dir", save, "--trace"],
                             capture_output=True, text=True, timeout=600)
    chases = [float(x) for x in CHASE.findall(run.stdout)]
    m = RESULT.search(run.stdout)
    return murderer, seed, (m.group(1) if m else f"exit {run.returncode}"), chases


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build/app/game/duskwell"))
    ap.add_argument("--save-tool", default=os.path.join(ROOT, "build/app/save_tool/duskwell-save"))
    ap.add_argument("--seeds", default="1-25")
    ap.add_argument("--murderers", default="0-7")
    ap.add_argument("--mode", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--limit", type=float, default=60)
    a = ap.parse_args()
    jobs = [(m, s) for m in span(a.murderers) for s in span(a.seeds)]
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for r in pool.map(lambda j: night(a.game, a.save_tool, j[0], j[1], a.mode), jobs):
            rows.append(r)
    failed = 0
    for murderer in span(a.murderers):
        mine = [r for r in rows if r[0] == murderer]
        chases = [c for r in mine for c in r[3]]
        wins = sum(1 for r in mine if r[2].startswith("result=Win"))
        overs = sum(1 for r in mine if r[2].startswith("result=GameOver"))
        print(f"murderer {murderer}: {len(mine)} nights, {wins} won, {overs} game over, {len(chases)} chases, "
              f"longest {max(chases, default=0):.1f} s")
    for murderer, seed, result, chases in rows:
        bad = [c for c in chases if c > a.limit]
        if bad or not result.startswith("result="):
            failed += 1
            print(f"  murderer {murderer} seed {seed}: {result}; chases over {a.limit:.0f} s: {bad}")
    every = [c for r in rows for c in r[3]]
    print(f"{len(rows)} nights, {len(every)} chases, longest {max(every, default=0):.1f} s, {failed} failing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
