#!/usr/bin/env python3
"""Checks that game/ is layered as game/CMakeLists.txt declares.

Every folder library (dw_game_library in <folder>/CMakeLists.txt) must link exactly the game
folders and engine modules its sources include, and may link game folders of lower levels only.
With --print, prints each folder's includes instead (to fill in a new folder's CMakeLists.txt).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "game")
INCLUDE = re.compile(r'^\s*#\s*include\s*"((game|engine)/[^"]+)"', re.M)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def levels():
    text = read(os.path.join(GAME, "CMakeLists.txt"))
    m = re.search(r"set\(DW_GAME_LEVELS\s+([^)]*)\)", text)
    if not m:
        sys.exit("game/CMakeLists.txt: DW_GAME_LEVELS not found")
    words = re.findall(r'"([^"]*)"|(\S+)', m.group(1))
    return [[f for f in (a or b).split(",") if f] for a, b in words]


def declared():
    libs = {}
    for root, _, files in os.walk(GAME):
        if "CMakeLists.txt" not in files or root == GAME:
            continue
        text = re.sub(r"#.*", "", read(os.path.join(root, "CMakeLists.txt")))
        m = re.search(r"dw_game_library\(([^)]*)\)", text)
        if not m:
            continue
        args = m.group(1).split()
        folder = os.path.relpath(root, GAME).replace(os.sep, "/")
        lists = {"GAME": set(), "ENGINE": set()}
        current = None
        for a in args:
            if a in lists:
                current = a
            elif current:
                lists[current].add(a)
        libs[folder] = lists
    return libs


def owner(rel, folders):
    best = None
    for f in folders:
        if (rel == f or rel.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def included(folders):
    found = {f: {"GAME": {}, "ENGINE": {}} for f in folders}
    for root, _, files in os.walk(GAME):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, GAME).replace(os.sep, "/")
            src = owner(rel, folders)
            if src is None:
                continue
            for m in INCLUDE.finditer(read(path)):
                target = m.group(1)
                if m.group(2) == "engine":
                    dep, kind = target.split("/")[1], "ENGINE"
                else:
                    dep, kind = owner(target[len("game/"):], folders), "GAME"
                    if dep is None or dep == src:
                        continue
                found[src][kind].setdefault(dep, f"game/{rel}: {target}")
    return found


def main():
    order = levels()
    level_of = {f: i for i, group in enumerate(order) for f in group}
    libs = declared()
    errors = []
    for f in libs:
        if f not in level_of:
            errors.append(f"game/{f}: library not listed in DW_GAME_LEVELS")
    for f in level_of:
        if f not in libs:
            errors.append(f"game/{f}: listed in DW_GAME_LEVELS but has no dw_game_library")
    found = included(list(libs))
    if "--print" in sys.argv:
        for f in sorted(found):
            print(f"{f}: GAME {' '.join(sorted(found[f]['GAME']))} ENGINE {' '.join(sorted(found[f]['ENGINE']))}")
        return 0
    for f, lists in sorted(libs.items()):
        for kind in ("GAME", "ENGINE"):
            have, want = lists[kind], found[f][kind]
            for dep in sorted(set(want) - have):
                errors.append(f"game/{f}: includes {kind.lower()} {dep} without linking it ({want[dep]})")
            for dep in sorted(have - set(want)):
                errors.append(f"game/{f}: links {kind.lower()} {dep} but includes nothing of it")
        for dep in sorted(lists["GAME"]):
            if dep in level_of and f in level_of and level_of[dep] >= level_of[f]:
                errors.append(f"game/{f}: depends on {dep}, which is not on a lower level")
    for e in errors:
        print(e)
    if not errors:
        print(f"game/ layering holds for {len(libs)} folders")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
