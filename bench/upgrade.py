#!/usr/bin/env python3
"""Measures --upgrade on a pack of 10,000 recipes against bench/upgrade_floor.c, which reads and
writes the same files with nothing parsed: wall time per file (median of interleaved runs, each on
a fresh copy of the pack) and the tool's peak resident memory (/usr/bin/time -v).
Run from anywhere after `cmake --workflow --preset release` and `--preset bench`:
bench/upgrade.py [--recipes N] [--runs N]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build/release/mcrecipe")
FLOOR = os.path.join(ROOT, "build/bench/bench/upgrade_floor")

# Recipes of 1.20.1, in its notation, that 1.21.4 reads otherwise: every one is rewritten and moved.
SHAPES = [
    '{{"type": "minecraft:crafting_shaped", "category": "misc", "pattern": ["##", "#|"], "key": '
    '{{"#": {{"item": "minecraft:oak_planks"}}, "|": {{"tag": "minecraft:logs"}}}}, '
    '"result": {{"item": "minecraft:chest", "count": {n}}}}}',
    '{{"type": "minecraft:crafting_shapeless", "ingredients": [{{"item": "minecraft:stick"}}, '
    '[{{"item": "minecraft:coal"}}, {{"item": "minecraft:charcoal"}}]], '
    '"result": {{"item": "minecraft:torch", "count": {n}}}}}',
    '{{"type": "minecraft:smelting", "category": "food", "ingredient": {{"item": "minecraft:potato"}}, '
    '"result": "minecraft:baked_potato", "experience": 0.35, "cookingtime": {n}}}',
    '{{"type": "minecraft:stonecutting", "ingredient": {{"item": "minecraft:andesite"}}, '
    '"result": "minecraft:andesite_slab", "count": {n}}}',
]


def make_pack(folder, count):
    recipes = os.path.join(folder, "data", "bench", "recipes")
    for group in range(0, count, 1000):
        os.makedirs(os.path.join(recipes, f"g{group // 1000}"))
    with open(os.path.join(folder, "pack.mcmeta"), "w") as meta:
        meta.write('{"pack": {"pack_format": 15, "description": "bench"}}\n')
    moves = []
    for n in range(count):
        name = f"g{n // 1000}/r{n}.json"
        with open(os.path.join(recipes, name), "w") as recipe:
            recipe.write(SHAPES[n % len(SHAPES)].format(n=n % 64 + 1) + "\n")
        moves.append((os.path.join(recipes, name),
                      os.path.join(folder, "data", "bench", "recipe", name)))
    return moves


def timed(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_kib(command, cwd):
    result = subprocess.run(["/usr/bin/time", "-v"] + command, cwd=cwd, check=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--recipes", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="mcrecipe-upgrade-bench-")
    try:
        original = os.path.join(scratch, "original")
        moves = make_pack(original, args.recipes)
        upgrade = [TOOL, "--game", "1.21.4", "--upgrade", "pack"]

        def fresh(name):
            work = os.path.join(scratch, name)
            shutil.rmtree(work, ignore_errors=True)
            os.makedirs(work)
            shutil.copytree(original, os.path.join(work, "pack"))
            return work

        def floor_list(work):
            inside = lambda path: os.path.join(work, "pack", os.path.relpath(path, original))
            listing = os.path.join(work, "moves.txt")
            with open(listing, "w") as out:
                for source, target in moves:
                    os.makedirs(os.path.dirname(inside(target)), exist_ok=True)
                    out.write(inside(source) + "\t" + inside(target) + "\n")
            return listing

        tool_times, floor_times, unchanged_times = [], [], []
        for _ in range(args.runs):
            work = fresh("tool")
            tool_times.append(timed(upgrade, work))
            unchanged_times.append(timed(upgrade, work))  # the same pack again: nothing to write
            work = fresh("floor")
            listing = floor_list(work)
            floor_times.append(timed([FLOOR, listing], work))
        peak = peak_kib(upgrade, fresh("memory"))
        sizes = sum(os.path.getsize(source) for source, _ in moves)
    finally:
        shutil.rmtree(scratch)

    per_file = lambda times: statistics.median(times) / args.recipes * 1e6
    tool, floor, unchanged = per_file(tool_times), per_file(floor_times), per_file(unchanged_times)
    print(f"pack: {args.recipes} recipe files of 1.20.1, {sizes // 1024} KiB, carried to 1.21.4 "
          f"(median of {args.runs} runs, each on a fresh copy)")
    print(f"--upgrade, every file rewritten and moved: {tool:.1f} us per file")
    print(f"floor (read, write to the new folder, remove): {floor:.1f} us per file")
    print(f"ratio: {tool / floor:.2f}x")
    print(f"--upgrade of the carried pack again, nothing written: {unchanged:.1f} us per file")
    print(f"peak resident memory of --upgrade: {peak} KiB ({peak * 1024 / args.recipes:.0f} bytes "
          f"per recipe)")


if __name__ == "__main__":
    main()
