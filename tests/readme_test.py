#!/usr/bin/env python3
"""Runs the README's create examples, with and without --game, with the built tool and checks that the files they write
are byte for byte the JSON blocks the README shows, and that the echo lines are the ones it quotes.
Usage: readme_test.py README TOOL [RUNNER], RUNNER being a command to run TOOL under, such as Wine."""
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
if len(examples) != 4:
    sys.exit(f"FAIL: expected a shaped and a shapeless example with and without --game, "
             f"found {len(examples)}")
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
if failures:
    sys.exit(1)
print("README examples hold")
