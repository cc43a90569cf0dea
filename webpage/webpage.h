// The puzzle as a web page to play: one self-contained UTF-8 HTML file
// (inline style and script, no network), played with mouse, pen, touch or
// keys, printed as the worksheet.  The page itself lives in page.html,
// page.css and page.js beside this header, embedded at build time.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "platform/status.h"

// The largest grid side a page draws: the faithful 99 rows, and more than
// any shaped grid needs.
constexpr int WEBPAGE_MAX_SIDE = 99;

// The page of one puzzle, into html (replaced).  Fails, leaving html
// empty, for a puzzle with no grid, a grid larger than
// WEBPAGE_MAX_SIDE on a side, letters or mask that do not match the grid,
// or a word whose place leaves the grid or its shape.
Status webpage_write(const Puzzle &puzzle, std::string &html);

// A book page: the puzzles in order, each in a section of its own under
// its label ("1", "1A", ...) and title, with a contents list first; each
// plays on its own and prints on a page of its own.  Fails, naming the
// label, for any puzzle webpage_write refuses, and for no puzzles.
struct WebpageEntry {
    std::string label; // ASCII
    Puzzle puzzle;
};
Status webpage_write_book(const std::vector<WebpageEntry> &entries, std::string &html);
