#!/usr/bin/env python3
"""Runs the manual page's examples, in order, in one scratch folder, with the built tool first on
PATH as mcrecipe: each must exit with status 0; the file that the sentence before an example
names ("written to out/x.json") must then exist, and a --print example must print the bytes of
the file the example before it wrote.
Usage: man_examples_test.py PAGE TOOL"""
import os
import re
import subprocess
import sys
import tempfile

page_path, tool = sys.argv[1], os.path.abspath(sys.argv[2])
page = open(page_path, encoding="utf-8").read()
examples_section = page.split(".SH EXAMPLES\n", 1)[1].split("\n.SH ", 1)[0]


def unroff(text):
    """The text of a no-fill block as the reader sees it."""
    for escape, plain in (("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\e", "\\")):
        text = text.replace(escape, plain)
    return text


# Each block, with the running text before it.
blocks = []
prose, code, in_block = [], [], False
for line in examples_section.splitlines():
    if line == ".nf":
        in_block = True
    elif line == ".fi":
        blocks.append(("\n".join(prose), "\n".join(code) + "\n"))
        prose, code, in_block = [], [], False
    elif in_block:
        code.append(line)
    elif line not in (".RS", ".RE"):
        prose.append(line)
if len(blocks) < 5:
    sys.exit(f"FAIL: expected the page's five examples or more, found {len(blocks)}")
failures = 0
with tempfile.TemporaryDirectory() as cwd:
    bin_dir = os.path.join(cwd, ".bin")
    os.mkdir(bin_dir)
    os.symlink(tool, os.path.join(bin_dir, "mcrecipe"))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    env.pop("MCRECIPE_GAME", None)
    written = None
    for prose, code in blocks:
        script = unroff(code)
        run = subprocess.run(["sh", "-c", script], cwd=cwd, env=env, capture_output=True,
                             timeout=60)
        names = re.findall(r"^\.BR ([^ ]+\.json) :$", prose, re.M)
        if run.returncode != 0:
            print(f"FAIL: {script!r} exited {run.returncode}: {run.stdout!r}")
            failures += 1
        for name in names:
            if not os.path.isfile(os.path.join(cwd, name)):
                print(f"FAIL: {script!r} wrote no {name}")
                failures += 1
        if "--print" in script:
            expected = open(os.path.join(cwd, written), "rb").read() if written else b""
            if not expected or run.stdout != expected:
                print(f"FAIL: {script!r} printed {run.stdout!r}, not the bytes of {written}")
                failures += 1
        written = names[0] if names else written
if failures:
    sys.exit(1)
print(f"the manual page's {len(blocks)} examples run")
