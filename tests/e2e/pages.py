"""The web pages the browser tests and the paint bench open, made by gridgen
itself, each with a .json beside it of what it must hold (every grid row's
letters, every word's place), read from the puzzle documents gridgen writes
of the same puzzles.

    make_pages(GRIDGEN, FOLDER)

farm (an adult's puzzle), child (a child's), book (two puzzles of the
French set), shape (a diamond with a secret message) and large (200 words,
25 columns).
"""

import json
import os
import subprocess

# (name, word file lines, options of make)
PUZZLES = [
    ("farm", ["# title: Animals of the farm", "cow", "horse", "pig", "sheep", "goat", "hen",
              "duck", "goose", "donkey", "llama", "turkey", "guinea pig", "sheepdog", "rabbit",
              "rooster"], ["--seed", "2718"]),
    ("child", ["# title: My pets", "cat", "dog", "fish", "bird", "mouse"],
     ["--child", "--seed", "31"]),
    ("shape", ["# title: In the garden", "bee", "garden", "seed", "tea", "rose", "spade"],
     ["--shape", "diamond", "--message", "Green fingers", "--seed", "5"]),
]
# A book's lists; puzzle n of the book is made with seed BOOK_SEED + n, as
# make makes it alone.
BOOK = [
    ["# title: En français", "été", "garçon", "café", "maçon", "citron", "fraise"],
    ["# title: La rentrée", "école", "façade", "reçu", "début", "épée", "cahier"],
]
BOOK_OPTIONS = ["--charset", "french"]
BOOK_SEED = 5
LARGE = ["--random", "200", "--child", "--seed", "3"]

STEPS = {"across": (1, 0), "down": (0, 1), "down-right": (1, 1), "up-right": (1, -1),
         "back": (-1, 0), "up": (0, -1), "up-left": (-1, -1), "down-left": (-1, 1)}


def facts(document):
    """What a page of the puzzle must hold, from its puzzle document."""
    with open(document, encoding="utf-8") as f:
        d = json.load(f)
    rows = d["grid"]
    if d["mask"]:
        rows = ["".join(c if m == "#" else " " for c, m in zip(row, mask))
                for row, mask in zip(rows, d["mask"])]
    words = []
    for w in d["words"]:
        dx, dy = STEPS.get(w["direction"], (0, 0))
        words.append({"shown": w["shown"], "x": w["x"], "y": w["y"], "dx": dx, "dy": dy,
                      "length": w["length"]})
    return {"title": d["title"], "cols": d["columns"], "rows": d["rows"], "letters": rows,
            "words": words, "message": d["message"]}


def gridgen(program, folder, *args):
    subprocess.run([program, *args, "--quiet"], cwd=folder, check=True)


def write_list(folder, name, lines):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def save_facts(folder, name, sections):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"sections": sections}, f, indent=1)


def make_pages(program, folder):
    lists = os.path.join(folder, "lists")
    os.makedirs(lists, exist_ok=True)
    for name, lines, options in PUZZLES:
        write_list(lists, name + ".txt", lines)
        gridgen(program, folder, "make", "lists/%s.txt" % name, *options,
                "-o", name + ".html", "-o", "lists/%s.json" % name)
        save_facts(folder, name, [facts(os.path.join(lists, name + ".json"))])
    sections = []
    for n, lines in enumerate(BOOK):
        write_list(lists, "book%d.txt" % n, lines)
        gridgen(program, folder, "make", "lists/book%d.txt" % n, *BOOK_OPTIONS,
                "--seed", str(BOOK_SEED + n), "-o", "lists/book%d.json" % n)
        sections.append(facts(os.path.join(lists, "book%d.json" % n)))
    gridgen(program, folder, "book", *["lists/book%d.txt" % n for n in range(len(BOOK))],
            *BOOK_OPTIONS, "--seed", str(BOOK_SEED), "-o", "book.html")
    save_facts(folder, "book", sections)
    gridgen(program, folder, "make", *LARGE, "-o", "large.html", "-o", "lists/large.json")
    save_facts(folder, "large", [facts(os.path.join(lists, "large.json"))])
