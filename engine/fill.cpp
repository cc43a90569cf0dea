// The filler of the puzzle grid.  The first fill draws one letter per empty
// cell in reading order, as it always has; a check then reads every run of
// 3 or more cells through a filler cell, in all 8 directions, against the
// listed words and the obscenity lists, and redraws the filler cells of the
// runs it finds, round by round, with further draws of the one generator.
#include "engine/fill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/rude.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "platform/random.h"

namespace
{

constexpr int FILL_SHORTEST = 3;

constexpr int fill_dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int fill_dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Words over a small alphabet of bytes; node 0 is the root, and as no node
// leads back to it, 0 also marks a missing child.
class FillTrie
{
  public:
    // The alphabet: every byte of the words.
    void alphabet(const std::vector<std::string> &words)
    {
        symbol.fill(NONE);
        width = 0;
        for (const std::string &word : words)
            for (unsigned char c : word)
                if (symbol[c] == NONE)
                    symbol[c] = static_cast<unsigned char>(width++);
        next.assign(width, 0);
        ids.assign(1, -1);
        longest = 0;
    }

    void add(const std::string &word, int id)
    {
        int node = 0;
        for (unsigned char c : word) {
            std::size_t at = static_cast<std::size_t>(node) * width + symbol[c];
            if (next[at] == 0) {
                next[at] = static_cast<int>(ids.size());
                ids.push_back(-1);
                next.resize(next.size() + width, 0);
            }
            node = next[at];
        }
        ids[node] = id;
        longest = std::max(longest, static_cast<int>(word.size()));
    }

    // The node after c from node; 0 when no word goes on so.
    int step(int node, unsigned char c) const
    {
        unsigned char s = symbol[c];
        return s == NONE ? 0 : next[node * width + s];
    }

    // The word that ends at node; -1 when none does.
    int id(int node) const { return ids[node]; }

    int longest = 0;

  private:
    static constexpr unsigned char NONE = 0xFF;
    std::array<unsigned char, 256> symbol{};
    int width = 0;
    std::vector<int> next;
    std::vector<int> ids;
};

// A run found: start, direction, length; whether it crosses a filler cell;
// which word it spells.
struct FillHit {
    int x, y, dir, len;
    bool filler, rude;
    int id;
};

// The listed words of w[1..i] of 3 letters or more.  A word and its
// reversal read along the same cells, so both share the id of their key,
// the smaller of the two; entries[id] is how many listed words have it.
struct FillListed {
    FillTrie trie;
    std::vector<int> entries;
};

void fill_listed(FillListed &listed)
{
    std::vector<std::string> words;
    int n = std::clamp<int>(i, 0, MAX_WORDS);
    for (int k = 1; k <= n; ++k)
        if (std::strlen(w[k]) >= FILL_SHORTEST)
            words.push_back(w[k]);
    listed.trie.alphabet(words);
    listed.entries.clear();
    std::map<std::string, int> keys;
    for (const std::string &word : words) {
        std::string turned(word.rbegin(), word.rend());
        auto [at, fresh] =
            keys.emplace(std::min(word, turned), static_cast<int>(listed.entries.size()));
        if (fresh)
            listed.entries.push_back(0);
        ++listed.entries[at->second];
        listed.trie.add(word, at->second);
    }
}

// Each code page 437 byte as the obscenity lists spell it: its plain
// capital, 0 for no letter.
const std::array<unsigned char, 256> &fill_fold()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 1; b < 256; ++b) {
            std::string plain = rude_fold(cp437_to_unicode(static_cast<unsigned char>(b)));
            t[b] = plain.size() == 1 ? static_cast<unsigned char>(plain[0]) : 0;
        }
        return t;
    }();
    return table;
}

// The words of the English list and of char_set's language, as capitals.
const FillTrie &fill_rude()
{
    static std::map<std::string, FillTrie> built;
    const char *lang = rude_language(char_set);
    auto found = built.find(lang);
    if (found != built.end())
        return found->second;
    std::vector<std::string> words;
    for (const char *l : {"en", lang})
        for (const std::string &word : rude_words(l))
            if (word.size() >= FILL_SHORTEST)
                words.push_back(word);
    FillTrie &trie = built[lang];
    trie.alphabet(words);
    for (const std::string &word : words)
        trie.add(word, 0);
    return trie;
}

// What a scan reads against.
struct FillScan {
    const FillGrid &g;
    const FillListed &listed;
    const FillTrie &rude;
    const std::array<unsigned char, 256> &fold;
    bool filler_only;
    std::vector<FillHit> hits;
};

// Reads from (x, y) in direction dir and keeps every word found of at
// least shortest cells.
void fill_walk(FillScan &s, int x, int y, int dir, int shortest)
{
    const FillGrid &g = s.g;
    // The nodes reached in both tries; -1 once no word goes on so.
    int a = 0, b = 0;
    bool filler = false;
    const int x0 = x, y0 = y;
    for (int len = 1; x >= 1 && x <= g.cols && y >= 1 && y <= g.rows;
         ++len, x += fill_dx[dir], y += fill_dy[dir]) {
        unsigned char c = g.letter[x][y];
        filler = filler || g.filler[x][y];
        if (a >= 0 && (a = s.listed.trie.step(a, c)) == 0)
            a = -1;
        if (b >= 0 && (b = s.rude.step(b, s.fold[c])) == 0)
            b = -1;
        if (a < 0 && b < 0)
            return;
        if (len < shortest || (s.filler_only && !filler))
            continue;
        if (a > 0 && s.listed.trie.id(a) >= 0)
            s.hits.push_back({x0, y0, dir, len, filler, false, s.listed.trie.id(a)});
        if (b > 0 && s.rude.id(b) >= 0)
            s.hits.push_back({x0, y0, dir, len, filler, true, 0});
    }
}

// Reads every run of the grid.
void fill_scan_all(FillScan &s)
{
    for (int y = 1; y <= s.g.rows; ++y)
        for (int x = 1; x <= s.g.cols; ++x)
            for (int dir = 0; dir < 8; ++dir)
                fill_walk(s, x, y, dir, FILL_SHORTEST);
}

// Reads every run through one of the cells (keys y * GRID_X + x).
void fill_scan_through(FillScan &s, const std::vector<int> &cells)
{
    const int reach = std::max(s.listed.trie.longest, s.rude.longest);
    for (int cell : cells) {
        const int cx = cell % GRID_X, cy = cell / GRID_X;
        for (int dir = 0; dir < 8; ++dir)
            for (int back = 0; back < reach; ++back) {
                int x = cx - back * fill_dx[dir], y = cy - back * fill_dy[dir];
                if (x < 1 || x > s.g.cols || y < 1 || y > s.g.rows)
                    break;
                fill_walk(s, x, y, dir, std::max(FILL_SHORTEST, back + 1));
            }
    }
}

// One filler letter: A-Z alike, or, where the word cells hold foreign
// letters of the set, each of those at its rate among them.  One draw.
unsigned char fill_draw(const FillGrid &g)
{
    if (g.foreign_count == 0)
        return static_cast<unsigned char>('A' + rnd_range(26) - 1);
    int u = rnd_range(26 * g.word_cells) - 1;
    if (u < 26 * g.foreign_count) {
        int f = u / 26;
        for (int k = 0; k < g.foreigns; ++k) {
            if (f < g.foreign_cells[k])
                return g.foreign[k];
            f -= g.foreign_cells[k];
        }
    }
    return static_cast<unsigned char>('A' + u % 26);
}

// A run as its two ends in reading order, so that reading it either way is
// one run.
std::tuple<int, int, int, int> fill_run(const FillHit &h)
{
    int ex = h.x + (h.len - 1) * fill_dx[h.dir], ey = h.y + (h.len - 1) * fill_dy[h.dir];
    if (std::make_pair(h.y, h.x) > std::make_pair(ey, ex))
        return {ey, ex, h.y, h.x};
    return {h.y, h.x, ey, ex};
}

} // namespace

void fill_begin(FillGrid &g)
{
    g.cols = std::clamp<int>(hr, 0, GRID_X - 1);
    g.rows = std::clamp<int>(vt, 0, GRID_Y - 1);
    g.foreigns = 0;
    if (char_set >= 2 && char_set <= 5)
        for (int b = 0x80; b < 0x100 && g.foreigns < 8; ++b)
            if (charset_byte(char_set, cp437_to_unicode(static_cast<unsigned char>(b))) == b) {
                g.foreign[g.foreigns] = static_cast<unsigned char>(b);
                g.foreign_cells[g.foreigns++] = 0;
            }
    g.word_cells = g.foreign_count = 0;
    for (int x = 1; x <= g.cols; ++x)
        for (int y = 1; y <= g.rows; ++y) {
            unsigned char c = plot[x][y];
            g.letter[x][y] = c;
            g.filler[x][y] = c == 0;
            if (c == 0)
                continue;
            ++g.word_cells;
            for (int k = 0; k < g.foreigns; ++k)
                if (g.foreign[k] == c) {
                    ++g.foreign_cells[k];
                    ++g.foreign_count;
                }
        }
}

void fill_draw_row(FillGrid &g, int y)
{
    for (int x = 1; x <= g.cols; ++x)
        if (g.filler[x][y])
            g.letter[x][y] = fill_draw(g);
}

int fill_mend(FillGrid &g)
{
    static FillListed listed;
    fill_listed(listed);
    FillScan s{g, listed, fill_rude(), fill_fold(), true, {}};
    fill_scan_all(s);
    int rounds = 0;
    std::vector<int> cells;
    while (!s.hits.empty() && rounds < FILL_ROUNDS) {
        ++rounds;
        cells.clear();
        for (const FillHit &h : s.hits)
            for (int k = 0; k < h.len; ++k) {
                int x = h.x + k * fill_dx[h.dir], y = h.y + k * fill_dy[h.dir];
                if (g.filler[x][y])
                    cells.push_back(y * GRID_X + x);
            }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (int cell : cells)
            g.letter[cell % GRID_X][cell / GRID_X] = fill_draw(g);
        s.hits.clear();
        fill_scan_through(s, cells);
    }
    return rounds;
}

FillFindings fill_findings(const FillGrid &g)
{
    static FillListed listed;
    fill_listed(listed);
    FillScan s{g, listed, fill_rude(), fill_fold(), false, {}};
    fill_scan_all(s);
    using Run = std::tuple<int, int, int, int>;
    std::set<std::pair<Run, int>> answers[2]; // [filler] runs with their word
    std::set<Run> rude[2];
    for (const FillHit &h : s.hits) {
        if (h.rude)
            rude[h.filler].insert(fill_run(h));
        else
            answers[h.filler].insert({fill_run(h), h.id});
    }
    FillFindings f;
    f.filler_answers = static_cast<int>(answers[1].size());
    f.filler_rude = static_cast<int>(rude[1].size());
    f.word_rude = static_cast<int>(rude[0].size());
    // Word cells alone read a word where it was placed: only the runs beyond
    // the listed count of each word are answers again.
    std::vector<int> runs(listed.entries.size(), 0);
    for (const auto &[run, id] : answers[0])
        ++runs[id];
    for (std::size_t id = 0; id < runs.size(); ++id)
        f.word_answers += std::max(0, runs[id] - listed.entries[id]);
    return f;
}

void fill_from_puzzle(FillGrid &g)
{
    fill_begin(g);
    for (int y = 1; y <= g.rows; ++y)
        for (int x = 1; x <= g.cols; ++x)
            g.letter[x][y] = static_cast<unsigned char>(pln[y][3 * x - 3]);
}
