#!/usr/bin/env python3
"""Measures `mcrecipe --check` on a pack of 10 000 recipes that the tool itself writes in one batch,
against bench/read_floor.c, which lists the same folders and reads the same files whole, parsing
nothing.

Prints, for both, the instructions of the whole process (callgrind), its system calls (strace -c),
the median wall time of interleaved runs and the peak resident memory (/usr/bin/time -v), each also
per recipe file. Run from anywhere once the release and bench presets are built:
bench/check.py [--quick]. --quick makes fewer wall-time runs.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build/release/mcrecipe")
FLOOR = os.path.join(ROOT, "build/bench/bench/read_floor")
RECIPES = 10000
GROUPS = 100  # folders of 100 recipes each, as a large pack sorts them
RELEASE = "1.21.4"
WALL_RUNS = 5 if "--quick" in sys.argv else 21

# One line of each kind in turn, written with the tool's own batch.
KINDS = [
    "--create shaped_crafting minecraft:diamond_sword 1 minecraft:diamond[0,1] minecraft:stick[4,7]",
    "--create shapeless_crafting minecraft:torch 4 minecraft:stick=1 minecraft:coal=1",
    "--create smelting minecraft:iron_ingot 1 minecraft:iron_ore",
    "--create stonecutting minecraft:stone_slab 2 minecraft:stone",
]


def make_pack(work):
    pack = os.path.join(work, "pack")
    recipes = os.path.join(pack, "data/bench/recipe")
    os.makedirs(recipes)
    with open(os.path.join(pack, "pack.mcmeta"), "w") as meta:
        meta.write('{"pack": {"pack_format": 61, "description": "bench"}}\n')
    lines = [f"--name bench:g{i % GROUPS}/r{i} {KINDS[i % len(KINDS)]}\n" for i in range(RECIPES)]
    listing = os.path.join(work, "list")
    with open(listing, "w") as out:
        out.writelines(lines)
    subprocess.run([TOOL, "--dir", recipes, "--game", RELEASE, "--batch", listing], check=True,
                   stdout=subprocess.DEVNULL)
    return pack


def check_command(pack):
    return [TOOL, "--game", RELEASE, "--check", pack]


def floor_command(pack):
    return [FLOOR, pack]


def instructions(command):
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                            + command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    return int(re.search(r"Collected : (\d+)", result.stderr).group(1))


def syscalls(command, work):
    log = os.path.join(work, "strace.log")
    subprocess.run(["strace", "-f", "-c", "-o", log] + command, stdout=subprocess.DEVNULL)
    total = [line for line in open(log) if line.rstrip().endswith("total")][0].split()
    return int(total[3])  # % time, seconds, usecs/call, calls, [errors,] "total"


def peak_kib(command):
    result = subprocess.run(["/usr/bin/time", "-v"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def wall_medians(commands):
    times = [[] for _ in commands]
    for _ in range(WALL_RUNS):
        for index, command in enumerate(commands):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL)
            times[index].append(time.perf_counter() - start)
    return [statistics.median(runs) for runs in times]


def main():
    for program in (TOOL, FLOOR):
        if not os.path.exists(program):
            sys.exit(f"{program} is missing: cmake --workflow --preset release && "
                     f"cmake --workflow --preset bench")
    work = tempfile.mkdtemp(prefix="mcrecipe-check-bench-")
    try:
        pack = make_pack(work)
        found = subprocess.run(check_command(pack), capture_output=True, text=True).stdout
        if found.splitlines()[-1] != f"{RECIPES} files, 0 findings":
            sys.exit(f"the tool's own recipes have findings: {found[-400:]}")
        subprocess.run(floor_command(pack), check=True, stdout=subprocess.DEVNULL)  # warm the cache
        commands = {"check": check_command(pack), "floor": floor_command(pack)}
        figures = {name: {"instructions": instructions(command),
                          "syscalls": syscalls(command, work),
                          "peak_kib": peak_kib(command)}
                   for name, command in commands.items()}
        for name, wall in zip(commands, wall_medians(list(commands.values()))):
            figures[name]["wall"] = wall
        for name, figure in figures.items():
            print(f"{name}: {figure['instructions']} instructions "
                  f"({figure['instructions'] / RECIPES:.0f} a file), {figure['syscalls']} system "
                  f"calls ({figure['syscalls'] / RECIPES:.2f} a file), {figure['wall'] * 1000:.1f} ms "
                  f"median of {WALL_RUNS} ({figure['wall'] / RECIPES * 1e6:.1f} us a file), peak "
                  f"{figure['peak_kib']} KiB")
        check, floor = figures["check"], figures["floor"]
        print(f"check/floor: instructions {check['instructions'] / floor['instructions']:.1f}x, "
              f"system calls {check['syscalls'] / floor['syscalls']:.2f}x, wall "
              f"{check['wall'] / floor['wall']:.1f}x, peak memory "
              f"{check['peak_kib'] / floor['peak_kib']:.1f}x")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
