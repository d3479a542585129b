"""The batch benchmark, run by bench/run: 500 recipes written by one batch, by a shell loop of 500
runs and by a Python script in one process, side by side; then batches of 1,000 to 100,000 lines
(wall time, peak memory), and the cost per recipe in instructions and system calls beside the
single run's."""
import os
import shutil
import statistics
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON_WRITER = os.path.join(HERE, "python_writer.py")
RECIPES = 500
SWEEP = [1000, 10000, 100000]

# Targets, as the issue set them.
MIN_LOOP_RATIO = 20
MIN_PYTHON_RATIO = 1
MAX_GROWTH = 1.5  # per-line time and memory from the smallest to the largest sweep


def recipe_words(i, result=None):
    return ["--create", "shaped_crafting", result or f"minecraft:item_{i}", "1",
            "minecraft:diamond[0,1]", "minecraft:stick[4,7]"]


def write_list(path, count, same_file=False):
    with open(path, "w") as out:
        for i in range(count):
            out.write(" ".join(recipe_words(i, "minecraft:same" if same_file else None)) + "\n")
    return os.path.getsize(path)


def write_loop(path, tool):
    # The words need no quotes in the list; the shell gets them quoted, as a user writes them.
    with open(path, "w") as out:
        out.write(f"for i in $(seq 0 {RECIPES - 1}); do\n"
                  f"  {tool} --dir out --create shaped_crafting \"minecraft:item_$i\" 1 "
                  "'minecraft:diamond[0,1]' 'minecraft:stick[4,7]' || exit 1\n"
                  "done\n")


def tree(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


def side_by_side(tool, spawn, runs):
    work = tempfile.mkdtemp(prefix="mcrecipe-bench-batch-")
    listing, loop = os.path.join(work, "list"), os.path.join(work, "loop.sh")
    write_list(listing, RECIPES)
    write_loop(loop, tool)
    commands = {
        "batch": [tool, "--dir", "out", "--batch", listing],
        "shell loop": ["/bin/sh", loop],
        "python": [shutil.which("python3"), PYTHON_WRITER, listing, "out"],
    }
    times, trees = {name: [] for name in commands}, {}
    for _ in range(runs):
        for name, command in commands.items():
            cwd = tempfile.mkdtemp(dir=work)
            seconds, _, status = spawn(command, cwd)
            if status != 0:
                raise SystemExit(f"{name} failed with status {status}")
            times[name].append(seconds)
            trees[name] = tree(os.path.join(cwd, "out"))
            shutil.rmtree(cwd)
    shutil.rmtree(work)
    if not trees["batch"] == trees["shell loop"] == trees["python"]:
        raise SystemExit("the batch, the shell loop and the Python script wrote different files")
    return {name: statistics.median(t) for name, t in times.items()}


def sweep(tool, spawn, runs):
    rows = []
    work = tempfile.mkdtemp(prefix="mcrecipe-bench-batch-")
    for count in SWEEP:
        for same_file in (False, True):
            listing = os.path.join(work, "list")
            size = write_list(listing, count, same_file)
            samples = []
            for _ in range(runs):
                cwd = tempfile.mkdtemp(dir=work)
                samples.append(spawn([tool, "--batch", listing], cwd))
                shutil.rmtree(cwd)
            wall = statistics.median(s[0] for s in samples)
            peak = max(s[1] for s in samples)
            rows.append((count, same_file, size, wall, peak))
    shutil.rmtree(work)
    return rows


def per_recipe_costs(tool, instructions, syscalls):
    """Instructions and system calls of a batch of N lines less those of a batch of one, per
    line, against those of one run of the same line."""
    work = tempfile.mkdtemp(prefix="mcrecipe-bench-batch-")
    one, many = os.path.join(work, "one"), os.path.join(work, "many")
    write_list(one, 1)
    write_list(many, RECIPES)
    single = [tool] + recipe_words(0)
    costs = {
        "instructions": ((instructions([tool, "--batch", many]) -
                          instructions([tool, "--batch", one])) / (RECIPES - 1),
                         instructions(single)),
        "system calls": ((syscalls([tool, "--batch", many]) - syscalls([tool, "--batch", one]))
                         / (RECIPES - 1), syscalls(single)),
    }
    shutil.rmtree(work)
    return costs


def measure(tool, spawn, instructions, syscalls, table, quick):
    print(f"Batch: {RECIPES} shaped recipes into out/, median of {7 if quick else 15} "
          "interleaved runs\n")
    medians = side_by_side(tool, spawn, 7 if quick else 15)
    batch = medians["batch"]
    table(["", "wall time", "per recipe", "batch is faster by"], [
        [name, f"{t * 1e3:.1f} ms", f"{t / RECIPES * 1e6:.1f} us", f"{t / batch:.1f}x"]
        for name, t in medians.items()])

    print("Batch sizes: wall time and peak memory (each line its own file, or every line the same "
          "file)\n")
    rows = sweep(tool, spawn, 3 if quick else 5)
    table(["lines", "files", "list bytes", "wall (median)", "per line", "peak RSS",
           "RSS per line"], [
        [f"{count:,}", "one" if same else f"{count:,}", f"{size:,}", f"{wall * 1e3:.1f} ms",
         f"{wall / count * 1e6:.1f} us", f"{peak:,} KiB", f"{peak * 1024 / count:,.0f} B"]
        for count, same, size, wall, peak in rows])

    costs = per_recipe_costs(tool, instructions, syscalls)
    table(["per recipe", "in a batch", "one run of the line"], [
        [what, f"{batch_cost:,.1f}", f"{single:,}"] for what, (batch_cost, single) in costs.items()])

    distinct = [(count, wall, peak) for count, same, _, wall, peak in rows if not same]
    (small, small_wall, small_peak), (middle, _, middle_peak), (large, large_wall, large_peak) = \
        distinct
    time_growth = (large_wall / large) / (small_wall / small)
    # Memory per line added, from the middle size to the largest against the smallest to the middle.
    memory_growth = ((large_peak - middle_peak) / (large - middle)) / (
        (middle_peak - small_peak) / (middle - small))
    same_peak = [peak for count, same, _, _, peak in rows if same and count == large][0]
    loop_ratio, python_ratio = medians["shell loop"] / batch, medians["python"] / batch
    verdict = lambda ok: "ok" if ok else "MISSED"
    return (f"batch of {RECIPES}: {loop_ratio:.1f}x faster than a shell loop (>= {MIN_LOOP_RATIO}: "
            f"{verdict(loop_ratio >= MIN_LOOP_RATIO)}), {python_ratio:.2f}x than Python "
            f"(> {MIN_PYTHON_RATIO}: {verdict(python_ratio > MIN_PYTHON_RATIO)}); per line at "
            f"{large:,} {time_growth:.2f}x the time at {small:,} (<= {MAX_GROWTH}: "
            f"{verdict(time_growth <= MAX_GROWTH)}), memory growth {memory_growth:.2f}x linear "
            f"(<= {MAX_GROWTH}: {verdict(memory_growth <= MAX_GROWTH)}), peak with one file "
            f"{same_peak:,} KiB against {large_peak:,} KiB with {large:,}")
