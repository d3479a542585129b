#!/usr/bin/env python3
"""Runs the README's create examples, with and without --game, with the built tool and checks that the files they write
are byte for byte the JSON blocks the README shows, and that the echo lines are the ones it quotes; that every command
block a reader may paste succeeds; and that the usage it quotes is what the tool prints.
Usage: readme_test.py README TOOL [RUNNER], RUNNER being a command to run TOOL under, such as Wine."""
import os
import re
import subprocess
import sys
import tempfile

readme_path, tool = sys.argv[1], sys.argv[2]
runner = sys.argv[3:4]
readme = open(readme_path, encoding="utf-8").read()
# Each example: a shell block with one mcrecipe command, a "prints `…`" sentence, a json block.
examples = re.findall(r"```sh\nmcrecipe (--dir out (?:--game [^ ]+ )?--create [^\n]*)\n```\n\nprints `([^`]*)` and "
                      r"writes `(out/[^`]*)`:\n\n```json\n(.*?)```", readme, re.S)
if len(examples) < 14:
    sys.exit(f"FAIL: expected a shaped and a shapeless example with and without --game and one "
             f"of every other kind, found {len(examples)}")
failures = 0
for command, echo, path, json_text in examples:
    with tempfile.TemporaryDirectory() as cwd:
        args = [word.strip("'") for word in command.split()]
        run = subprocess.run(runner + [tool] + args, cwd=cwd, capture_output=True)
        written = open(f"{cwd}/{path}", "rb").read()
        if (run.returncode != 0 or run.stdout != (echo + "\n").encode() or run.stderr
                or written != json_text.encode()):
            print(f"FAIL: {command}\n  printed {run.stdout!r}, status {run.returncode}")
            failures += 1
# The batch example: its list, and a command that reads it from standard input.
batch = re.search(r"`recipes.txt`:\n\n```\n(.*?)```\n\n```sh\nmcrecipe (.*?) --batch - < recipes.txt\n",
                  readme, re.S)
if not batch:
    sys.exit("FAIL: no batch example")
with tempfile.TemporaryDirectory() as cwd:
    listing, options = batch.group(1), batch.group(2).split()
    recipes = f"{cwd}/my_pack/data/my_namespace/recipe"
    os.makedirs(recipes)
    open(f"{recipes}/spruce_planks.json", "w").close()
    run = subprocess.run(runner + [tool] + options + ["--batch", "-"], cwd=cwd, input=listing.encode(),
                         capture_output=True)
    lines = run.stdout.decode().splitlines()
    written = [f"{recipes}/oak_planks.json", f"{recipes}/birch_planks.json",
               f"{cwd}/my_pack/data/old_namespace/recipes/name_tag.json"]
    if (run.returncode != 0 or len(lines) != 4 or not all(l.startswith("map[") for l in lines[:3])
            or lines[3] != "Deleted file: spruce_planks.json" or run.stderr
            or not all(os.path.isfile(path) for path in written)
            or os.path.exists(f"{recipes}/spruce_planks.json")):
        print(f"FAIL: the batch example printed {run.stdout!r}, status {run.returncode}")
        failures += 1
# Every other command block that a reader may paste: run in order in one scratch folder, with the
# tool first on PATH by its own name, each must succeed (the batch from standard input is above).
with tempfile.TemporaryDirectory() as cwd:
    bin_dir = os.path.join(cwd, ".bin")
    os.mkdir(bin_dir)
    target = os.path.abspath(tool)
    if runner:
        with open(os.path.join(bin_dir, "mcrecipe"), "w") as wrapper:
            wrapper.write(f'#!/bin/sh\nexec {" ".join(runner)} "{target}" "$@"\n')
        os.chmod(os.path.join(bin_dir, "mcrecipe"), 0o755)
    else:
        os.symlink(target, os.path.join(bin_dir, "mcrecipe"))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    env.pop("MCRECIPE_GAME", None)
    pasted = [block for block in re.findall(r"```sh\n(.*?)```", readme, re.S)
              if re.match(r"(mcrecipe|export|echo|#!/bin/sh)\b", block) and "< recipes.txt" not in block]
    for block in pasted:
        run = subprocess.run(["sh", "-ec", block], cwd=cwd, env=env, capture_output=True, timeout=60)
        if run.returncode != 0:
            print(f"FAIL: {block!r} exited {run.returncode}: {run.stdout!r}")
            failures += 1
    if len(pasted) < 20:
        print(f"FAIL: only {len(pasted)} command blocks to paste")
        failures += 1
# The usage, as the block under "## Usage" quotes it, and the messages table's row for --help.
usage = subprocess.run(runner + [tool, "--help"], capture_output=True).stdout.decode()
block = re.search(r"^## Usage\n\n```\n(.*?)```\n", readme, re.S | re.M)
row = re.search(r"^\| the usage and the help of \[Usage\]\(#usage\) \| `--help` \(status 0\) \|$", readme, re.M)
if not block or block.group(1) != usage or not row:
    print(f"FAIL: the README's usage is not what --help prints, {usage!r}")
    failures += 1
if failures:
    sys.exit(1)
print("README examples hold")
