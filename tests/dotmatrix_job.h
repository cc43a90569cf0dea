// A print job as gridgen sends it to the printer: the puzzle page, the word
// list and the outlined solution of a 25 x 30 adult puzzle, made up here
// from a fixed list with a fixed seed so the renderer can be tried on it
// without the engine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace dotmatrix_job
{

struct Grid {
    int cols, rows;
    std::vector<std::string> shown, placed; // the word list as shown and as placed
    std::vector<std::vector<char>> plot;    // [column][row], 1-based, 0 = empty
    std::vector<std::vector<int>> ends, sides;
};

// A small fixed generator: the same puzzle on every run.
struct Lcg {
    std::uint32_t s = 12345;
    int operator()(int n)
    {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<std::uint32_t>(n));
    }
};

inline const char *const job_words[] = {
    "ELEPHANT",  "GIRAFFE",  "KANGAROO",  "CROCODILE", "HIPPOPOTAMUS", "RHINOCEROS", "CHIMPANZEE",
    "ORANGUTAN", "FLAMINGO", "PENGUIN",   "OSTRICH",   "LEOPARD",      "CHEETAH",    "GORILLA",
    "ZEBRA",     "BUFFALO",  "ANTELOPE",  "ARMADILLO", "PORCUPINE",    "HEDGEHOG",   "SQUIRREL",
    "RACCOON",   "BEAVER",   "OTTER",     "WALRUS",    "DOLPHIN",      "OCTOPUS",    "JELLYFISH",
    "SEAHORSE",  "LOBSTER",  "TORTOISE",  "IGUANA",    "CHAMELEON",    "SALAMANDER", "BUTTERFLY",
    "DRAGONFLY", "SCORPION", "TARANTULA", "PANTHER",   "SEA LION",
};

// Hides every word of the list in a cols x rows grid, in all four
// directions, every other word backwards, crossings where letters agree.
inline Grid make_grid(int cols, int rows)
{
    Grid g{cols, rows, {}, {}, {}, {}, {}};
    g.plot.assign(cols + 2, std::vector<char>(rows + 2, 0));
    g.ends.assign(cols + 2, std::vector<int>(rows + 2, 0));
    g.sides.assign(cols + 2, std::vector<int>(rows + 2, 0));
    for (const char *wd : job_words) {
        std::string shown = wd, placed;
        for (char c : shown)
            if (c != ' ')
                placed += c;
        g.shown.push_back(shown);
        g.placed.push_back(placed);
    }
    std::vector<std::string> order = g.placed;
    std::stable_sort(order.begin(), order.end(), [](const std::string &a, const std::string &b) {
        return a.size() > b.size();
    });
    const int dx[4] = {1, 0, 1, -1}, dy[4] = {0, 1, 1, 1};
    Lcg rnd;
    int n = 0;
    for (std::string word : order) {
        if (n++ % 2)
            std::reverse(word.begin(), word.end());
        int len = static_cast<int>(word.size());
        for (int attempt = 0; attempt < 20000; ++attempt) {
            int dir = rnd(4);
            int x = 1 + rnd(cols), y = 1 + rnd(rows);
            int ex = x + dx[dir] * (len - 1), ey = y + dy[dir] * (len - 1);
            if (ex < 1 || ex > cols || ey > rows)
                continue;
            bool fits = true;
            for (int k = 0; k < len && fits; ++k) {
                char c = g.plot[x + dx[dir] * k][y + dy[dir] * k];
                fits = c == 0 || c == word[k];
            }
            if (!fits)
                continue;
            for (int k = 0; k < len; ++k) {
                int cx = x + dx[dir] * k, cy = y + dy[dir] * k;
                g.plot[cx][cy] = word[k];
                if (k == 0)
                    g.ends[cx][cy] |= 1 << dir;
                if (k == len - 1)
                    g.ends[cx][cy] |= 0x10 << dir;
                if (k > 0 && k < len - 1)
                    g.sides[cx][cy] |= 1 << dir;
            }
            break;
        }
    }
    return g;
}

// The solution lines: uln (strokes above each row, rows + 1 lines) and sln
// (each row with its side strokes), built from the outline pieces.
inline void solution_lines(const Grid &g, int printer, std::vector<std::string> &uln,
                           std::vector<std::string> &sln)
{
    for (int k = 1; k <= g.rows + 1; ++k) {
        std::string u = " ", s = " ";
        for (int x = 1; x <= g.cols; ++x) {
            int E = k <= g.rows ? g.ends[x][k] : 0, S = k <= g.rows ? g.sides[x][k] : 0;
            int Eu = g.ends[x][k - 1], Su = g.sides[x][k - 1];
            std::string up, before, after;
            if (E & 0x02)
                up += "_\b";
            if (E & 0x08) {
                up += "/\\\b\b";
                before += "\b/";
                after += "/\b";
            }
            if ((E & 0x01) || (S & 0x01)) {
                up += "___\b\b\b";
                before += "___\b\b\b";
            }
            if (E & 0x10) {
                after += "\b_";
                up += "_\b";
            }
            if ((E & 0x20) && printer == 0)
                before += "_\b";
            if (Eu & 0x40)
                up += "\\/\b\b";
            if ((Eu & 0x02) || (Su & 0x02))
                up += "\b| |\b\b";
            if ((S & 0x04) || (E & 0x40)) {
                before += "\b\\";
                after += "\\\b";
                up += "\b\b\b\\  \\\b";
            }
            if (E & 0x04) {
                up += "\b/\\\b";
                before += "\b\\";
                after += "\\\b";
            }
            if ((S & 0x08) || (E & 0x80)) {
                up += "/  /\b\b\b\b";
                before += "\b/";
                after += "/\b";
            }
            if (Eu & 0x80)
                up += "\b\\/\b";
            if (k <= g.rows) {
                if (!g.plot[x][k]) {
                    s += "+  ";
                } else {
                    if (E & 0x01)
                        before += "\b[";
                    if ((E & 0x02) || (S & 0x02) || (E & 0x20)) {
                        before += "\b|";
                        after += "|\b";
                    }
                    if (E & 0x10)
                        after += "]\b";
                    s += before + g.plot[x][k] + after + "  ";
                }
            }
            u += up + "   ";
        }
        uln.push_back(u);
        if (k <= g.rows)
            sln.push_back(s);
    }
}

// The bytes of one copy with the solution, as the print dialog sends them
// for printer (draft, English letters).
inline std::string three_page_job(int printer, int cols = 25, int rows = 30)
{
    Grid g = make_grid(cols, rows);
    std::vector<std::string> uln, sln;
    solution_lines(g, printer, uln, sln);

    const std::string title = "ANIMALS OF THE WORLD";
    int len_title = static_cast<int>(title.size());
    int tbpuz = static_cast<int>(38 - 1.5 * cols);
    auto tab = [](int n) { return n > 0 ? std::string(n, ' ') : std::string(); };
    std::string job;
    if (printer >= 1 && printer <= 3)
        job += "\x1b\x33\x17"; // line spacing 23/216 inch

    // The puzzle page: the empty cells filled with random letters.
    Lcg rnd;
    rnd.s = 777;
    job += tab(37 - len_title / 2) + title + std::string(len_title, '\b') + title + "\r\n";
    job += "\r\n\n";
    for (int y = 1; y <= rows; ++y) {
        std::string line;
        for (int x = 1; x <= cols; ++x) {
            char c = g.plot[x][y] ? g.plot[x][y] : static_cast<char>('A' + rnd(26));
            line += c;
            line += "  ";
        }
        job += tab(tbpuz) + "  " + line + "\r\n\n";
    }
    job += "\r\n\n\n\n";

    // The word list, alphabetical, down the columns.
    std::vector<std::string> words = g.shown;
    std::sort(words.begin(), words.end());
    int max1 = 0;
    for (const std::string &w : words)
        max1 = std::max(max1, static_cast<int>(w.size()));
    std::string heading = "WORD LIST: " + title;
    job += tab(39 - (len_title + 11) / 2) + heading + std::string(len_title + 11, '\b') + heading +
           "\r\n\n\n";
    int count = static_cast<int>(words.size());
    int sep = max1 + 3, columns = 70 / sep, list_rows = count / columns + 1;
    for (int k = 1; k <= list_rows; ++k) {
        job += "     ";
        for (int c = 1; c <= columns; ++c) {
            int e = (c - 1) * list_rows + k;
            if (e <= count)
                job += words[e - 1] + tab(sep - static_cast<int>(words[e - 1].size()));
        }
        job += "\r\n";
    }
    job += "\f";

    // The solution page.
    heading = "SOLUTION: " + title;
    job += tab(39 - (len_title + 10) / 2) + heading + std::string(len_title + 10, '\b') + heading +
           "\r\n\n\n";
    for (int k = 1; k <= rows + 1; ++k) {
        job += tab(tbpuz) + "  " + uln[k - 1] + "\r\n";
        if (k <= rows)
            job += tab(tbpuz) + "  " + sln[k - 1] + "\r\n";
    }
    job += "\r\n\f\x1b\x33\x1e";
    return job;
}

} // namespace dotmatrix_job
