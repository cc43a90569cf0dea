// What a placed grid spells, for the tests of both placements: the words
// its crossings spell on word cells, and its listed words where they lie.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/fill.h"
#include "engine/puzzle.h"

// What a hidden message reads in p.
inline std::string placed_leftover(const Puzzle &p) { return puzzle_leftover(p); }

// The letters of p from (x, y), len cells in steps of (dx, dy).
inline std::string placed_read(const Puzzle &p, int x, int y, int dx, int dy, int len)
{
    std::string out;
    for (int k = 0; k < len; ++k)
        out += static_cast<char>(p.letter(x + k * dx, y + k * dy));
    return out;
}

// The words of the runs that fill_crossings counts in p, as the grid reads
// them along their lines.
inline std::set<std::string> placed_crossing_words(const Puzzle &p)
{
    std::vector<FillRun> runs;
    fill_crossings(p, &runs);
    std::set<std::string> out;
    for (const FillRun &r : runs)
        out.insert(placed_read(p, r.x, r.y, r.dx, r.dy, r.len));
    return out;
}

// Every listed word of p at a place in the grid that spells it.
inline void expect_all_placed(const Puzzle &p)
{
    for (const PuzzleWord &word : p.words) {
        ASSERT_TRUE(word.in_grid()) << word.shown;
        EXPECT_EQ(word.placed, placed_read(p, word.x, word.y, word.dx, word.dy, word.length()));
    }
}
