// Puzzles built by hand for the web page's tests and benches: a diamond
// shape with a secret message, and a full 25 x 99 grid of 200 words.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

// A word put into p by hand: its letters along its place, no longer filler.
inline void webpage_fixture_put(Puzzle &p, const std::string &word, int x, int y, int dx, int dy)
{
    PuzzleWord w;
    w.shown = word;
    w.placed = puzzle_placed_form(word);
    w.x = x;
    w.y = y;
    w.dx = dx;
    w.dy = dy;
    for (int k = 0; k < w.length(); ++k) {
        const std::size_t at = p.at(x + k * dx, y + k * dy);
        p.letters[at] = static_cast<unsigned char>(w.placed[static_cast<std::size_t>(k)]);
        p.filler[at] = false;
    }
    p.words.push_back(w);
}

// A 7 x 7 diamond of 25 cells holding four words; its 12 leftover
// letters, row by row, spell GREEN FINGERS.
//
//        S
//      G E R
//    B E E E T
//  G A R D E N E
//    N F A I N
//      G E R
//        S
inline Puzzle webpage_shape_puzzle()
{
    Puzzle p;
    p.title = "IN THE GARDEN";
    p.resize(7, 7);
    p.mask.assign(49, false);
    const char *const rows[7] = {"   S   ", "  GER  ", " BEEET ", "GARDENE",
                                 " NFAIN ", "  GER  ", "   S   "};
    for (int y = 1; y <= 7; ++y)
        for (int x = 1; x <= 7; ++x) {
            const bool in = (x > 4 ? x - 4 : 4 - x) + (y > 4 ? y - 4 : 4 - y) <= 3;
            p.mask[p.at(x, y)] = in;
            p.letters[p.at(x, y)] = static_cast<unsigned char>(in ? rows[y - 1][x - 1] : ' ');
        }
    webpage_fixture_put(p, "BEE", 2, 3, 1, 0);
    webpage_fixture_put(p, "GARDEN", 1, 4, 1, 0);
    webpage_fixture_put(p, "SEED", 4, 1, 0, 1);
    webpage_fixture_put(p, "TEA", 6, 3, -1, 1);
    p.message = "GREEN FINGERS";
    return p;
}

// The largest grid the faithful engine makes, full of words in all eight
// directions.
inline Puzzle webpage_large_puzzle()
{
    Puzzle p;
    p.title = "ANIMALS OF THE FARM AND THE FOREST";
    p.resize(25, 99);
    for (int k = 0; k < 25 * 99; ++k)
        p.letters[static_cast<std::size_t>(k)] = static_cast<unsigned char>('A' + (k * 7) % 26);
    const int sx[4] = {1, 0, 1, -1}, sy[4] = {0, 1, 1, 1};
    for (int k = 0; k < 200; ++k) {
        const int d = k % 4, len = 3 + k % 8;
        int x = 1 + (k * 11) % (p.cols - len), y = 1 + (k * 13) % (p.rows - len);
        int dx = sx[d], dy = sy[d];
        if (d == 3)
            x += len - 1;
        if (k % 2) { // backwards: from the other end
            x += (len - 1) * dx;
            y += (len - 1) * dy;
            dx = -dx;
            dy = -dy;
        }
        std::string word;
        for (int c = 0; c < len; ++c)
            word += static_cast<char>('A' + (k + c * 5) % 26);
        webpage_fixture_put(p, word, x, y, dx, dy);
    }
    return p;
}
