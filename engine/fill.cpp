// The filler of the puzzle grid.  The first fill draws one letter per empty
// cell in reading order, as it always has; a check then reads every run of
// 3 or more cells through a filler cell, in all 8 directions (every line
// both ways), against the listed words and the obscenity lists, and
// redraws the filler cells of the runs it finds, round by round, with
// further draws.  The draws come from a generator seeded by the puzzle
// itself, so that a puzzle reprinted or loaded again gets the same filler.
#include "engine/fill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/rude.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "platform/random.h"

namespace
{

constexpr int FILL_SHORTEST = 3;

// The four orientations of the lines of a grid: rows, columns, down-right
// and down-left diagonals.  Every word is looked for in both readings.
constexpr int fill_dx[4] = {1, 0, 1, -1};
constexpr int fill_dy[4] = {0, 1, 1, 1};

// The words looked for, as one automaton (Aho-Corasick) over a small
// alphabet of bytes, so that a line is read once, one table look-up a cell,
// however many words there are.  Every word goes in both ways round.  Node
// 0 is the root; as no word leads back to it, 0 also marks a missing move
// until finish() fills every move in.
class FillWords
{
  public:
    // Starts over with the words' alphabet; a byte maps to its own symbol
    // through map (the identity, or the fold of the obscenity lists).
    void start(const std::vector<std::string> &words, const std::array<unsigned char, 256> &map)
    {
        std::array<int, 256> of{};
        of.fill(-1);
        width = 1; // symbol 0: a byte of no word
        for (const std::string &word : words)
            for (unsigned char c : word)
                if (of[c] < 0)
                    of[c] = width++;
        for (int b = 0; b < 256; ++b)
            symbol[b] = static_cast<unsigned char>(map[b] && of[map[b]] > 0 ? of[map[b]] : 0);
        word_symbol = of;
        std::size_t letters = 0;
        for (const std::string &word : words)
            letters += word.size();
        go.reserve(std::min(2 * letters + 1, MOST_NODES) * width);
        go.assign(width, 0);
        fail.assign(1, 0);
        depth.assign(1, 0);
        out.assign(1, -1);
        found.assign(1, 0);
    }

    // Adds word and its reversal with id.
    void add(const std::string &word, int id)
    {
        add_one(word, id);
        add_one(std::string(word.rbegin(), word.rend()), id);
    }

    // Links every node to the node of its longest proper suffix and fills
    // in every missing move, shallowest nodes first.
    void finish()
    {
        std::vector<int> queue;
        for (int s = 0; s < width; ++s)
            if (go[s] > 0)
                queue.push_back(go[s]);
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int u = queue[q];
            std::uint16_t *row = &go[static_cast<std::size_t>(u) * width];
            const std::uint16_t *back = &go[static_cast<std::size_t>(fail[u]) * width];
            for (int s = 0; s < width; ++s) {
                if (row[s] > 0) {
                    const int next = row[s], f = back[s];
                    fail[next] = f;
                    found[next] = out[f] >= 0 ? f : found[f];
                    queue.push_back(next);
                } else {
                    row[s] = back[s];
                }
            }
        }
        emits.assign(out.size(), 0);
        for (std::size_t n = 0; n < out.size(); ++n)
            emits[n] = out[n] >= 0 || found[n] > 0;
    }

    // The node after byte c from node.
    int step(int node, unsigned char c) const
    {
        return go[static_cast<std::size_t>(node) * width + symbol[c]];
    }
    // True when a word ends at node or down its suffix links.
    bool emits_at(int node) const { return emits[node]; }
    // The word ending at node; -1 when none does.
    int word(int node) const { return out[node]; }
    // The next node down the suffix links where a word ends; 0 for none.
    int next_found(int node) const { return found[node]; }
    int length(int node) const { return depth[node]; }

  private:
    static constexpr std::size_t MOST_NODES = 65535;

    void add_one(const std::string &word, int id)
    {
        if (out.size() + word.size() > MOST_NODES)
            return; // more than any list of 201 words needs
        int node = 0;
        for (unsigned char c : word) {
            std::size_t at = static_cast<std::size_t>(node) * width + word_symbol[c];
            if (go[at] == 0) {
                go[at] = static_cast<std::uint16_t>(out.size());
                fail.push_back(0);
                depth.push_back(depth[node] + 1);
                out.push_back(-1);
                found.push_back(0);
                go.resize(go.size() + width, 0);
            }
            node = go[at];
        }
        out[node] = id;
    }

    std::array<unsigned char, 256> symbol{};
    std::array<int, 256> word_symbol{};
    int width = 1;
    std::vector<std::uint16_t> go;
    std::vector<int> fail, depth, out, found;
    std::vector<unsigned char> emits;
};

// The identity on bytes.
const std::array<unsigned char, 256> &fill_same()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<unsigned char>(b);
        return t;
    }();
    return table;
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

// The listed words of the puzzle of 3 letters or more.  A word and its
// reversal read along the same cells, so both share the id of their key,
// the smaller of the two; entries[id] is how many listed words have it.
struct FillListed {
    FillWords words;
    std::vector<int> entries;
    std::vector<std::string> keys; // what words was built from
};

void fill_listed(const Puzzle &p, FillListed &listed)
{
    std::vector<std::string> keys;
    for (const PuzzleWord &word : p.words)
        if (word.placed.size() >= FILL_SHORTEST) {
            std::string turned(word.placed.rbegin(), word.placed.rend());
            keys.push_back(std::min(word.placed, turned));
        }
    std::sort(keys.begin(), keys.end());
    // A puzzle made again from the same list finds its words built.
    if (keys == listed.keys && !keys.empty())
        return;
    listed.keys = keys;
    listed.words.start(keys, fill_same());
    listed.entries.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k == 0 || keys[k] != keys[k - 1]) {
            listed.words.add(keys[k], static_cast<int>(listed.entries.size()));
            listed.entries.push_back(0);
        }
        ++listed.entries.back();
    }
    listed.words.finish();
}

// The words of the English list and of the language of character set
// set, as capitals.
const FillWords &fill_rude(int set)
{
    static std::map<std::string, FillWords> built;
    const char *lang = rude_language(set);
    auto found = built.find(lang);
    if (found != built.end())
        return found->second;
    std::vector<std::string> words;
    for (const char *list : {"en", lang})
        for (const std::string &word : rude_words(list))
            if (word.size() >= FILL_SHORTEST)
                words.push_back(word);
    FillWords &rude = built[lang];
    rude.start(words, fill_fold());
    for (const std::string &word : words)
        rude.add(word, 0);
    rude.finish();
    return rude;
}

// True for a cell the fill draws: filler inside the mask, in a puzzle
// without a message.  A message puzzle's leftover cells spell the message,
// and cells outside the mask are no part of the puzzle.
bool fill_open(const Puzzle &p, std::size_t at)
{
    return p.filler[at] && p.message.empty() && (p.mask.empty() || p.mask[at]);
}

// A run found: its first cell in reading order along its line, its
// orientation and length; whether it crosses a filler cell; the word.
struct FillHit {
    int x, y, dir, len;
    bool filler, rude;
    int id;
};

// Reads one line from (x, y) in orientation dir and keeps the runs found
// (only those through an open cell when filler_only, as the mend wants
// them; else a run's filler flag says it crosses any filler cell).
void fill_line(const Puzzle &g, const FillListed &listed, const FillWords &rude, int x, int y,
               int way, bool filler_only, std::vector<FillHit> &hits)
{
    int a = 0, b = 0, last_filler = -1;
    for (int p = 0; g.inside(x, y); ++p, x += fill_dx[way], y += fill_dy[way]) {
        const std::size_t at = g.at(x, y);
        unsigned char c = g.letters[at];
        if (filler_only ? fill_open(g, at) : g.filler[at])
            last_filler = p;
        a = listed.words.step(a, c);
        b = rude.step(b, c);
        if (!listed.words.emits_at(a) && !rude.emits_at(b))
            continue;
        for (int pass = 0; pass < 2; ++pass) {
            const FillWords &words = pass ? rude : listed.words;
            int node = pass ? b : a;
            for (node = words.word(node) >= 0 ? node : words.next_found(node); node > 0;
                 node = words.next_found(node)) {
                int len = words.length(node);
                bool filler = last_filler > p - len;
                if (filler_only && !filler)
                    continue;
                hits.push_back({x - (len - 1) * fill_dx[way], y - (len - 1) * fill_dy[way], way,
                                len, filler, pass == 1, words.word(node)});
            }
        }
    }
}

// Reads every line of the grid.
void fill_scan(const Puzzle &g, const FillListed &listed, const FillWords &rude, bool filler_only,
               std::vector<FillHit> &hits)
{
    hits.clear();
    for (int y = 1; y <= g.rows; ++y) {
        fill_line(g, listed, rude, 1, y, 0, filler_only, hits);
        fill_line(g, listed, rude, 1, y, 2, filler_only, hits);
        fill_line(g, listed, rude, g.cols, y, 3, filler_only, hits);
    }
    for (int x = 1; x <= g.cols; ++x) {
        fill_line(g, listed, rude, x, 1, 1, filler_only, hits);
        if (x > 1)
            fill_line(g, listed, rude, x, 1, 2, filler_only, hits);
        if (x < g.cols)
            fill_line(g, listed, rude, x, 1, 3, filler_only, hits);
    }
}

// One filler letter: A-Z alike, or, where the word cells hold foreign
// letters of the set, each of those at its rate among them.  One draw.
unsigned char fill_draw(const FillRates &g)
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

// True when run in lies along run out, inside it.
bool fill_inside(const FillHit &in, const FillHit &out)
{
    if (in.dir != out.dir)
        return false;
    for (int k = 0; k + in.len <= out.len; ++k)
        if (out.x + k * fill_dx[out.dir] == in.x && out.y + k * fill_dy[out.dir] == in.y)
            return true;
    return false;
}

} // namespace

FillRates fill_rates(const Puzzle &p)
{
    FillRates r;
    const int set = p.settings.char_set;
    if (set >= 2 && set <= 5)
        for (int b = 0x80; b < 0x100 && r.foreigns < 8; ++b)
            if (charset_byte(set, cp437_to_unicode(static_cast<unsigned char>(b))) == b) {
                r.foreign[r.foreigns] = static_cast<unsigned char>(b);
                r.foreign_cells[r.foreigns++] = 0;
            }
    for (std::size_t at = 0; at < p.letters.size(); ++at) {
        if (p.filler[at])
            continue;
        ++r.word_cells;
        for (int k = 0; k < r.foreigns; ++k)
            if (r.foreign[k] == p.letters[at]) {
                ++r.foreign_cells[k];
                ++r.foreign_count;
            }
    }
    return r;
}

void fill_draw_row(Puzzle &p, const FillRates &rates, int y)
{
    for (int x = 1; x <= p.cols; ++x)
        if (fill_open(p, p.at(x, y)))
            p.letters[p.at(x, y)] = fill_draw(rates);
}

int fill_mend(Puzzle &p, const FillRates &rates)
{
    static FillListed listed;
    fill_listed(p, listed);
    const FillWords &rude = fill_rude(p.settings.char_set);
    static std::vector<FillHit> hits;
    static std::vector<std::size_t> cells;
    fill_scan(p, listed, rude, true, hits);
    int rounds = 0;
    while (!hits.empty() && rounds < FILL_ROUNDS) {
        ++rounds;
        cells.clear();
        for (const FillHit &h : hits)
            for (int k = 0; k < h.len; ++k) {
                const std::size_t at = p.at(h.x + k * fill_dx[h.dir], h.y + k * fill_dy[h.dir]);
                if (fill_open(p, at))
                    cells.push_back(at);
            }
        // In reading order, each once, so that a seed gives one puzzle.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (std::size_t at : cells)
            p.letters[at] = fill_draw(rates);
        fill_scan(p, listed, rude, true, hits);
    }
    return rounds;
}

FillFindings fill_findings(const Puzzle &p)
{
    static FillListed listed;
    fill_listed(p, listed);
    std::vector<FillHit> hits;
    fill_scan(p, listed, fill_rude(p.settings.char_set), false, hits);
    std::vector<FillHit> placed; // listed words read from word cells alone
    FillFindings f;
    for (const FillHit &h : hits)
        if (!h.rude && !h.filler)
            placed.push_back(h);
        else if (!h.rude)
            ++f.filler_answers;
        else if (h.filler)
            ++f.filler_rude;
    // Word cells alone read each word where it was placed: only the runs
    // beyond the listed count of a word are answers again.
    std::vector<int> runs(listed.entries.size(), 0);
    for (const FillHit &h : placed)
        ++runs[h.id];
    for (std::size_t id = 0; id < runs.size(); ++id)
        f.word_answers += std::max(0, runs[id] - listed.entries[id]);
    for (const FillHit &h : hits) {
        if (!h.rude || h.filler)
            continue;
        bool inside = std::any_of(placed.begin(), placed.end(),
                                  [&](const FillHit &q) { return fill_inside(h, q); });
        ++(inside ? f.inner_rude : f.word_rude);
    }
    return f;
}

// ---------------------------------------------------------------- the puzzle's own filler

namespace
{

// FNV-1a, 64 bits: the same value for the same bytes on every platform.
struct FillHash {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    void byte(unsigned char b)
    {
        h ^= b;
        h *= 0x100000001B3ULL;
    }
    void text(const std::string &s)
    {
        for (unsigned char c : s)
            byte(c);
        byte(0); // so that "AB","C" and "A","BC" differ
    }
    void number(std::uint32_t n)
    {
        for (int k = 0; k < 4; ++k)
            byte(static_cast<unsigned char>(n >> (8 * k)));
    }
};

} // namespace

std::uint64_t fill_seed(const Puzzle &p)
{
    FillHash hash;
    hash.text(p.title);
    // The printed list may be sorted or not: the words count, not their order.
    std::vector<std::string> shown;
    for (const PuzzleWord &item : p.words)
        shown.push_back(item.shown);
    std::sort(shown.begin(), shown.end());
    hash.number(static_cast<std::uint32_t>(shown.size()));
    for (const std::string &word : shown)
        hash.text(word);
    hash.number(static_cast<std::uint32_t>(p.cols));
    hash.number(static_cast<std::uint32_t>(p.rows));
    for (std::size_t at = 0; at < p.letters.size(); ++at) {
        hash.byte(p.filler[at] ? 0 : p.letters[at]);
        hash.byte(p.ends[at]);
        hash.byte(p.sides[at]);
    }
    // A mask of every cell is no mask.
    if (std::find(p.mask.begin(), p.mask.end(), false) != p.mask.end())
        for (bool in : p.mask)
            hash.byte(in ? 1 : 0);
    hash.text(p.message);
    return hash.h;
}

FillGenerator::FillGenerator(const Puzzle &p) : saved_(rnd_save()) { rnd_seed(fill_seed(p)); }

FillGenerator::~FillGenerator() { rnd_restore(saved_); }

void fill_puzzle(Puzzle &p)
{
    const FillGenerator own(p);
    const FillRates rates = fill_rates(p);
    for (int y = 1; y <= p.rows; ++y)
        fill_draw_row(p, rates, y);
    fill_mend(p, rates);
}
