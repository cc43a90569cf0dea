#!/usr/bin/env python3
"""The puzzle's web page played in headless Chromium through selenium.

    webpage.py GRIDGEN

GRIDGEN, the program, makes the pages as pages.py says, and the puzzle
documents of the same puzzles tell what each must hold (every grid row,
every word's place).  Every case of CASES loads its page afresh; the run
fails when any case fails.  Chromium is started as chromium.py says.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.support.ui import WebDriverWait

sys.dont_write_bytecode = True  # no __pycache__ in the tree
from chromium import start_browser  # noqa: E402
from pages import make_pages  # noqa: E402

PHONE = (375, 667)
DESKTOP = (1920, 1080)


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)


# ---------------------------------------------------------------- the page

class Page:
    """One page loaded in the browser, with what its .json says of it."""

    def __init__(self, browser, folder, name, size, mobile=None):
        self.d = browser
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
            self.facts = json.load(f)["sections"]
        width, height = size
        mobile = width < 800 if mobile is None else mobile
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2 if mobile else 1,
            "mobile": mobile})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": mobile})
        self.d.get_log("browser")  # what earlier pages logged
        self.d.get("file://" + os.path.join(folder, name + ".html"))

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def errors(self):
        return [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]

    def state(self, s=0):
        return self.js("""
            const s = document.querySelectorAll('section.puzzle')[arguments[0]];
            const done = s.querySelector('.done');
            return {
              count: s.querySelector('.count').textContent,
              timer: s.querySelector('.timer').textContent,
              found: [...s.querySelectorAll('.words li')].map(li => li.classList.contains('found')),
              shown: [...s.querySelectorAll('.words li')].map(li => li.classList.contains('shown')),
              ends: [...s.querySelectorAll('.fills path')].map(p => p.dataset.ends),
              lines: s.querySelectorAll('.lines path').length,
              done: done.hidden ? null : done.textContent,
              live: s.querySelector('.live').textContent,
              drag: s.querySelector('.drag').getAttribute('d'),
              blanks: [...s.querySelectorAll('.blanks i')].map(b => b.textContent).join(''),
            };""", s)

    def centre(self, s, x, y, off=(0.0, 0.0), r=None):
        """The viewport point of cell (x, y) from 1, moved by off cells; r
        is the grid's box when known."""
        r = r or self.grid_box(s)
        cols, rows = self.facts[s]["cols"], self.facts[s]["rows"]
        cw, ch = r[2] / cols, r[3] / rows
        return (round(r[0] + (x - 0.5 + off[0]) * cw), round(r[1] + (y - 0.5 + off[1]) * ch))

    def grid_box(self, s):
        return self.js("""
            const s = document.querySelectorAll('section.puzzle')[arguments[0]];
            const r = s.querySelector('.grid').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];""", s)

    def pointer(self, kind, points, release=True):
        """Presses at the first point, moves through the rest, releases."""
        kinds = {"mouse": interaction.POINTER_MOUSE, "pen": interaction.POINTER_PEN,
                 "touch": interaction.POINTER_TOUCH}
        # Moves without a duration: one pointer event each.
        actions = ActionBuilder(self.d, mouse=PointerInput(kinds[kind], kind), duration=0)
        actions.pointer_action.move_to_location(*points[0])
        actions.pointer_action.pointer_down()
        for p in points[1:]:
            actions.pointer_action.move_to_location(*p)
        if release:
            actions.pointer_action.pointer_up()
        actions.perform()

    def drag_word(self, s, w, kind, r=None):
        """Drags from the word's first letter to its last, wavering off the
        line on the way, as a hand does; r is the grid's box when known."""
        x, y, dx, dy, n = w["x"], w["y"], w["dx"], w["dy"], w["length"]
        px, py = -dy * 0.3, dx * 0.3  # across the line, a third of a cell
        r = r or self.grid_box(s)
        points = [self.centre(s, x, y, r=r)]
        for f in (0.3, 0.6, 0.85):
            k = f * (n - 1)
            points.append(self.centre(s, x + k * dx, y + k * dy, (px, py), r))
        points.append(self.centre(s, x + (n - 1) * dx, y + (n - 1) * dy, r=r))
        self.pointer(kind, points)

    def scroll_to(self, s):
        self.js("document.querySelectorAll('section.puzzle')[arguments[0]]"
                ".querySelector('.grid').scrollIntoView({block: 'center'})", s)


def placed(w):
    return [w["x"], w["y"], w["x"] + (w["length"] - 1) * w["dx"],
            w["y"] + (w["length"] - 1) * w["dy"]]


def ends_text(w):
    return ",".join(str(v) for v in placed(w))


def in_grid(section):
    return [w for w in section["words"] if w["x"] > 0]


def capsule_cells(d):
    """The first and last cell (from 1) of a capsule path as page.js draws
    it: M a+n L b+n A .. b-n L a-n A .. a+n Z."""
    v = [float(t) for t in re.findall(r"-?\d+(?:\.\d+)?", d)]
    a = ((v[0] + v[11]) / 2, (v[1] + v[12]) / 2)
    b = ((v[2] + v[9]) / 2, (v[3] + v[10]) / 2)
    return [round(a[0] + 0.5), round(a[1] + 0.5), round(b[0] + 0.5), round(b[1] + 0.5)]


# ---------------------------------------------------------------- the cases

def case_load(page):
    """Loads without an error, asks for nothing over the network, and the
    cells hold the grid's letters."""
    check(page.errors() == [], "console errors: %s" % page.errors())
    fetched = page.js("return performance.getEntriesByType('resource').map(e => e.name)")
    check(fetched == [], "fetched %s" % fetched)
    check(page.js("return document.characterSet") == "UTF-8", "not UTF-8")
    for s, facts in enumerate(page.facts):
        rows = page.js("""
            const s = document.querySelectorAll('section.puzzle')[arguments[0]];
            const cells = [...s.querySelectorAll('[role=gridcell]')].map(c => c.textContent || ' ');
            const n = Number(s.dataset.cols), rows = [];
            for (let k = 0; k < cells.length; k += n) rows.push(cells.slice(k, k + n).join(''));
            return rows;""", s)
        check(rows == facts["letters"], "section %d shows %s, not %s" % (s, rows, facts["letters"]))


def case_every_word(kind):
    def run(page):
        check(page.errors() == [], "console errors: %s" % page.errors())
        for s, facts in enumerate(page.facts):
            page.scroll_to(s)
            box = page.grid_box(s)
            words = in_grid(facts)
            for k, w in enumerate(words):
                page.drag_word(s, w, kind, box)
                st = page.state(s)
                index = facts["words"].index(w)
                check(st["found"][index], "%s (%s) not struck: %s" % (w["shown"], kind, st))
                check(sum(st["found"]) == k + 1, "struck %s after %d words" % (st["found"], k + 1))
                check(st["count"] == "%d of %d found" % (k + 1, len(words)), st["count"])
                check(st["ends"][-1] == ends_text(w), "capsule %s for %s" % (st["ends"][-1], w))
                if k == 0 and s == 0 and kind == "mouse":
                    WebDriverWait(page.d, 3).until(lambda d: page.state(s)["timer"] != "0:00")
            st = page.state(s)
            want = r"All %d words found in \d+:\d\d!" % len(words)
            check(st["done"] is not None and re.fullmatch(want, st["done"]), "done: %s" % st["done"])
            check(st["live"] == st["done"], "announced %r" % st["live"])
            check(st["blanks"] == facts["message"].replace(" ", ""),
                  "the message reads %r" % st["blanks"])
        check(page.errors() == [], "console errors: %s" % page.errors())
    return run


def case_wrong_line(page):
    """A line that spells no word, and a tap, change nothing."""
    facts = page.facts[0]
    names = {w["shown"].replace(" ", "") for w in facts["words"]}
    letters = facts["letters"]
    w = facts["words"][0]
    # From the first word's first letter, a line one letter short or long
    # that spells no listed word either way.
    for n in (w["length"] - 1, w["length"] + 1, 2):
        cells = [(w["x"] + k * w["dx"], w["y"] + k * w["dy"]) for k in range(n)]
        if all(1 <= x <= facts["cols"] and 1 <= y <= facts["rows"] for x, y in cells):
            spelled = "".join(letters[y - 1][x - 1] for x, y in cells)
            if spelled not in names and spelled[::-1] not in names:
                break
    before = page.state()
    page.pointer("mouse", [page.centre(0, *cells[0]), page.centre(0, *cells[-1])])
    st = page.state()
    check(st["live"] == "Not a word of the list.", "said %r" % st["live"])
    for key in ("count", "found", "ends", "done"):
        check(st[key] == before[key], "%s changed: %s to %s" % (key, before[key], st[key]))
    WebDriverWait(page.d, 3).until(lambda d: page.state()["drag"] == "")
    # A line snaps to the nearest direction while dragging: pressed on the
    # first letter and held past the last, a little off the line.
    n = w["length"]
    off = (-w["dy"] * 0.35, w["dx"] * 0.35)
    page.pointer("mouse", [page.centre(0, w["x"], w["y"]),
                           page.centre(0, w["x"] + (n - 1) * w["dx"],
                                       w["y"] + (n - 1) * w["dy"], off)], release=False)
    drawn = capsule_cells(page.state()["drag"])
    ActionBuilder(page.d).clear_actions()  # lets go
    check(drawn == placed(w), "the line while dragging covers %s, not %s" % (drawn, placed(w)))


def case_keyboard(page):
    """Tab reaches the grid, the cursor shows, arrows and Enter (or Space)
    mark each word."""
    keys = ActionChains(page.d)
    for _ in range(6):
        keys.send_keys(Keys.TAB).perform()
        if page.js("return document.activeElement.getAttribute('role')") == "gridcell":
            break
    check(page.js("return document.activeElement.getAttribute('role')") == "gridcell",
          "Tab does not reach the grid")
    ring = page.js("const s = getComputedStyle(document.activeElement);"
                   "return [s.outlineStyle, parseFloat(s.outlineWidth)]")
    check(ring[0] != "none" and ring[1] >= 2, "no visible focus: %s" % ring)
    facts = page.facts[0]
    at = [1, 1]

    def go(x, y):
        moves = [Keys.ARROW_RIGHT if x > at[0] else Keys.ARROW_LEFT] * abs(x - at[0]) + \
                [Keys.ARROW_DOWN if y > at[1] else Keys.ARROW_UP] * abs(y - at[1])
        if moves:
            ActionChains(page.d).send_keys(*moves).perform()
        at[:] = [x, y]

    # A crooked line finds nothing.
    ActionChains(page.d).send_keys(Keys.ENTER).perform()
    go(2, 3)
    ActionChains(page.d).send_keys(Keys.ENTER).perform()
    st = page.state()
    check(st["live"].startswith("Not a straight line") and not any(st["found"]),
          "a crooked line: %s" % st)
    words = in_grid(facts)
    for k, w in enumerate(words):
        x1, y1, x2, y2 = placed(w)
        go(x1, y1)
        ActionChains(page.d).send_keys(Keys.ENTER if k % 2 else Keys.SPACE).perform()
        go(x2, y2)
        ActionChains(page.d).send_keys(Keys.ENTER).perform()
        st = page.state()
        check(st["found"][facts["words"].index(w)], "%s not found by keys: %s" % (w["shown"], st))
    check(page.state()["done"] is not None, "no all-found message")
    check(page.errors() == [], "console errors: %s" % page.errors())


def case_touch_page(page):
    """Touch: the pointer is a finger, the page does not move under it, and
    a tap on the first letter then one on the last finds a word too."""
    page.js("window.kinds = []; document.querySelector('.grid')"
            ".addEventListener('pointerdown', e => kinds.push(e.pointerType))")
    facts = page.facts[0]
    words = in_grid(facts)
    for w in words[:3]:
        page.drag_word(0, w, "touch")
        check(page.state()["found"][facts["words"].index(w)], "%s not found by touch" % w["shown"])
    check(page.js("return kinds") == ["touch"] * 3, "pointers: %s" % page.js("return kinds"))
    check(page.js("return [scrollX, scrollY]") == [0, 0], "the page moved under the finger")
    x1, y1, x2, y2 = placed(words[3])
    for x, y in ((x1, y1), (x2, y2)):
        page.pointer("touch", [page.centre(0, x, y)])
    check(page.state()["found"][facts["words"].index(words[3])], "taps found nothing")


def case_fits(page):
    """Each puzzle's whole grid in the window once its section is scrolled
    to (a book's contents come first), no sideways scrolling."""
    for s in range(len(page.facts)):
        box = page.js("""
            const s = document.querySelectorAll('section.puzzle')[arguments[0]];
            if (arguments[0] > 0 || document.querySelector('.book-head')) s.scrollIntoView();
            const r = s.querySelector('.board').getBoundingClientRect();
            const c = s.querySelector('[role=gridcell]').getBoundingClientRect();
            return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, cell: c.width,
                    width: innerWidth, height: innerHeight,
                    wide: document.documentElement.scrollWidth};""", s)
        check(box["left"] >= 0 and box["top"] >= 0 and box["right"] <= box["width"] and
              box["bottom"] <= box["height"], "grid %d leaves the window: %s" % (s, box))
        check(box["wide"] <= box["width"], "the page scrolls sideways: %s" % box)
        check(box["cell"] >= 24, "cells of %.1f px are too small to touch" % box["cell"])


def case_turned(page):
    """A phone turned on its side: the grid fits the new window."""
    case_fits(page)
    page.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": PHONE[1], "height": PHONE[0], "deviceScaleFactor": 2, "mobile": True})
    page.js("return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
    case_fits(page)


def case_print(paper):
    sizes = {"A4": (21.0, 29.7), "Letter": (21.59, 27.94)}

    def run(page):
        options = PrintOptions()
        options.page_width, options.page_height = sizes[paper]
        options.background = True
        pdf = os.path.join(page.d.gridgen_scratch, "print.pdf")
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(page.d.print_page(options)))
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        book = len(page.facts) > 1
        check(pages == len(page.facts) + (1 if book else 0), "%d pages" % pages)
        for s, facts in enumerate(page.facts):
            n = s + 1 + (1 if book else 0)
            text = subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-"],
                                  capture_output=True, text=True, check=True).stdout
            lines = {re.sub(r"\s", "", line) for line in text.splitlines()}
            for row in facts["letters"]:
                check(row.replace(" ", "") in lines, "page %d lacks the row %r:\n%s" % (n, row, text))
            for w in facts["words"]:
                check(w["shown"] in text, "page %d lacks the word %s" % (n, w["shown"]))
            for gone in ("Show answers", "0 of", "Drag across"):
                check(gone not in text, "page %d prints %r" % (n, gone))
    return run


def case_answers(page):
    """Show answers asks first; kept playing, nothing changes; confirmed,
    every word is shown where the puzzle has it."""
    def ask():
        page.d.find_element("css selector", ".answers").click()
        check(page.js("return document.querySelector('dialog.ask').open"), "no question asked")

    ask()
    page.d.find_element("css selector", "dialog.ask button[value=keep]").click()
    st = page.state()
    check(st["ends"] == [] and st["done"] is None, "keep playing changed %s" % st)
    check(not page.js("return document.querySelector('dialog.ask').open"), "the question stays")
    ask()
    page.d.find_element("css selector", "dialog.ask button[value=show]").click()
    st = page.state()
    words = in_grid(page.facts[0])
    check(sorted(st["ends"]) == sorted(ends_text(w) for w in words),
          "answers at %s, not at the places" % st["ends"])
    check(all(st["shown"][page.facts[0]["words"].index(w)] for w in words), "not all struck")
    check(st["done"] == "The answers are shown. You found 0 of %d." % len(words), st["done"])
    check(page.js("return document.querySelector('.answers').disabled"), "the button still works")


# (what, page, window size, the case)
CASES = [
    ("load: farm", "farm", DESKTOP, case_load),
    ("load: child", "child", PHONE, case_load),
    ("load: book of foreign sets", "book", DESKTOP, case_load),
    ("load: shape and message", "shape", PHONE, case_load),
    ("load: 25 x 99", "large", DESKTOP, case_load),
    ("every word by mouse: farm", "farm", DESKTOP, case_every_word("mouse")),
    ("every word by mouse: book", "book", DESKTOP, case_every_word("mouse")),
    ("every word by touch: shape and message", "shape", PHONE, case_every_word("touch")),
    ("every word by pen: child", "child", (1024, 768), case_every_word("pen")),
    ("a wrong line, and the line snapping", "farm", DESKTOP, case_wrong_line),
    ("keyboard play", "child", DESKTOP, case_keyboard),
    ("touch on a phone", "farm", PHONE, case_touch_page),
    ("fits 375 x 667: farm", "farm", PHONE, case_fits),
    ("fits 1920 x 1080: farm", "farm", DESKTOP, case_fits),
    ("fits 375 x 667: shape", "shape", PHONE, case_fits),
    ("fits 1920 x 1080: book", "book", DESKTOP, case_fits),
    ("fits 375 x 667: book", "book", PHONE, case_fits),
    ("fits a phone turned on its side: farm", "farm", PHONE, case_turned),
    ("show answers", "farm", DESKTOP, case_answers),
    ("print A4: farm", "farm", DESKTOP, case_print("A4")),
    ("print Letter: farm", "farm", DESKTOP, case_print("Letter")),
    ("print A4: shape and message", "shape", DESKTOP, case_print("A4")),
    ("print Letter: book", "book", DESKTOP, case_print("Letter")),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    scratch = tempfile.mkdtemp(prefix="gridgen-webpage-")
    failed = []
    try:
        folder = os.path.join(scratch, "pages")
        os.mkdir(folder)
        make_pages(sys.argv[1], folder)
        browser = start_browser(os.path.join(scratch, "profile"))
        browser.gridgen_scratch = scratch
        try:
            for what, name, size, case in CASES:
                began = time.monotonic()
                try:
                    case(Page(browser, folder, name, size))
                    print("ok   %-45s %5.2f s" % (what, time.monotonic() - began))
                except Exception as e:  # a failed case is reported and the rest run
                    failed.append(what)
                    print("FAIL %s: %s" % (what, e))
                    if not isinstance(e, Failure):
                        traceback.print_exc()
        finally:
            browser.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failed:
        print("%d of %d cases failed: %s" % (len(failed), len(CASES), ", ".join(failed)))
        return 1
    print("all %d cases passed" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
