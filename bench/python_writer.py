#!/usr/bin/env python3
"""The one-process baseline of the batch benchmark: reads a batch list of shaped recipes
("--create shaped_crafting ns:NAME COUNT ID[SLOTS]..." per line, no quotes), and writes into
FOLDER the same recipe files, byte for byte, and prints the same echo lines, as mcrecipe does.
Usage: python_writer.py LIST FOLDER"""
import json
import os
import sys

SYMBOLS = "#ABCDEFGH"


def recipe(result, count, items):
    cells = [" "] * 9
    key = {}
    for symbol, (item, slots) in zip(SYMBOLS, items):
        key[symbol] = {"item": item}
        for slot in slots:
            if 0 <= slot <= 8:
                cells[slot] = symbol
    pattern = ["".join(cells[row:row + 3]) for row in (0, 3, 6)]
    return {"type": "minecraft:crafting_shaped", "pattern": pattern, "key": key,
            "result": {"id": result, "count": count}}


def main():
    list_path, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    out = sys.stdout
    with open(list_path) as lines:
        for line in lines:
            words = line.split()
            result, count = words[2], int(words[3])
            items = [(word[:word.index("[")], [int(s) for s in word[word.index("[") + 1:-1].split(",")])
                     for word in words[4:]]
            echo = " ".join(f"{item}:[{' '.join(map(str, slots))}]" for item, slots in sorted(items))
            out.write(f"map[{echo}]\n")
            name = result.split(":")[1] + ".json"
            with open(os.path.join(folder, name), "w") as f:
                f.write(json.dumps(recipe(result, count, items), indent=4) + "\n")


if __name__ == "__main__":
    main()
