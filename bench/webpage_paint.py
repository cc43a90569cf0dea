#!/usr/bin/env python3
"""The web page's first contentful paint in headless Chromium, from the
Performance API, over several fresh loads of each page.

    bench/webpage_paint.py [BUILD_DIR [RUNS]]

BUILD_DIR (build) holds bin/gridgen, which makes the pages as
tests/e2e/pages.py says: farm (15 words), book (two puzzles) and large
(200 words, 25 columns).
An empty page, measured first, gives the browser's own floor on this
machine.  A 1920 x 1080 window; the first load of each page is not counted.
"""

import os
import shutil
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from chromium import start_browser  # noqa: E402
from pages import make_pages  # noqa: E402

PAINT = """
    const done = arguments[arguments.length - 1];
    const look = () => {
      const p = performance.getEntriesByName('first-contentful-paint')[0];
      if (p) done(p.startTime); else setTimeout(look, 10);
    };
    look();"""


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    scratch = tempfile.mkdtemp(prefix="gridgen-paint-")
    try:
        pages = os.path.join(scratch, "pages")
        os.mkdir(pages)
        make_pages(os.path.abspath(os.path.join(build, "bin", "gridgen")), pages)
        with open(os.path.join(pages, "empty.html"), "w", encoding="utf-8") as f:
            f.write('<!DOCTYPE html><html lang="en"><meta charset="utf-8"><title>empty</title>'
                    "<p>An empty page.</p></html>\n")
        browser = start_browser(os.path.join(scratch, "profile"))
        try:
            browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False})
            browser.set_script_timeout(10)
            for name in ("empty", "farm", "book", "large"):
                url = "file://" + os.path.join(pages, name + ".html")
                times = []
                for k in range(runs + 1):
                    browser.get("about:blank")
                    browser.get(url)
                    paint = browser.execute_async_script(PAINT)
                    if k > 0:
                        times.append(paint)
                size = os.path.getsize(os.path.join(pages, name + ".html")) / 1024
                print("%-6s %6.1f KB  first contentful paint: median %6.1f ms, min %6.1f, max %6.1f "
                      "(%d loads)" % (name, size, statistics.median(times), min(times), max(times),
                                      runs))
        finally:
            browser.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
