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
#include <iterator>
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
// alphabet of bytes, so that a line is read once, one step a cell, however
// many words there are.  Every word goes in both ways round.  Node 0 is
// the root; nodes are numbered shallowest first.  A state, as step() gives
// it, is the node with EMITS set where a word ends there or down its
// suffix links.  The nodes near the root, where a line's reading spends
// nearly all its steps, keep a full row of moves, a power of two wide, so
// that a step is one look-up; a deeper node keeps only its words' next
// letters and its suffix link, and any other letter moves as from that
// link: the table stays small, quick to build and in the cache.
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
        for (shift = 0; (1 << shift) < width; ++shift) {
        }
        width = 1 << shift;
        for (int b = 0; b < 256; ++b)
            symbol[b] = static_cast<unsigned char>(map[b] && of[map[b]] > 0 ? of[map[b]] : 0);
        word_symbol = of;
        std::size_t letters = 0;
        for (const std::string &word : words)
            letters += word.size();
        trie.reserve(std::min(2 * letters + 1, MOST_NODES));
        trie.assign(1, TrieNode{});
    }

    // Adds word and its reversal with id.
    void add(const std::string &word, int id)
    {
        add_one(word, id);
        add_one(std::string(word.rbegin(), word.rend()), id);
    }

    // Numbers the nodes breadth first, links every node to the node of its
    // longest proper suffix, and fills in the full rows.
    void finish()
    {
        // Breadth-first order: the new number of each node of the trie.
        std::vector<int> order(1, 0), id(trie.size(), 0);
        for (std::size_t q = 0; q < order.size(); ++q)
            for (int child = trie[static_cast<std::size_t>(order[q])].first_kid; child >= 0;
                 child = trie[static_cast<std::size_t>(child)].next_kid) {
                id[static_cast<std::size_t>(child)] = static_cast<int>(order.size());
                order.push_back(child);
            }
        const std::size_t nodes = order.size();
        depth.assign(nodes, 0);
        out.assign(nodes, -1);
        fail.assign(nodes, 0);
        found.assign(nodes, 0);
        kid_first.assign(nodes + 1, 0);
        kid_symbol.clear();
        kid_state.clear();
        for (std::size_t n = 0; n < nodes; ++n) {
            const TrieNode &t = trie[static_cast<std::size_t>(order[n])];
            depth[n] = t.depth;
            out[n] = t.out;
            for (int child = t.first_kid; child >= 0;
                 child = trie[static_cast<std::size_t>(child)].next_kid) {
                kid_symbol.push_back(trie[static_cast<std::size_t>(child)].sym);
                kid_state.push_back(
                    static_cast<std::uint16_t>(id[static_cast<std::size_t>(child)]));
            }
            kid_first[n + 1] = static_cast<int>(kid_symbol.size());
        }
        dense = 0;
        while (dense < static_cast<int>(nodes) &&
               depth[static_cast<std::size_t>(dense)] <= FULL_DEPTH)
            ++dense;
        go.assign(static_cast<std::size_t>(dense) << shift, 0);
        // Shallowest first, so that every move step() takes from a node's
        // link is known: a child's link is its parent's link's move.
        for (std::size_t n = 0; n < nodes; ++n) {
            for (int k = kid_first[n]; k < kid_first[n + 1]; ++k) {
                const std::size_t kid = kid_state[static_cast<std::size_t>(k)];
                const int f =
                    n == 0 ? 0
                           : step(fail[n], kid_symbol[static_cast<std::size_t>(k)], true) & NODE;
                fail[kid] = f;
                found[kid] =
                    out[static_cast<std::size_t>(f)] >= 0 ? f : found[static_cast<std::size_t>(f)];
            }
            if (static_cast<int>(n) < dense) {
                std::uint16_t *row = &go[n << shift];
                if (n > 0) {
                    const std::size_t back = static_cast<std::size_t>(fail[n]);
                    for (int sym = 0; sym < width; ++sym)
                        row[sym] = static_cast<std::uint16_t>(
                            step(static_cast<int>(back), static_cast<unsigned char>(sym), true));
                }
                for (int k = kid_first[n]; k < kid_first[n + 1]; ++k)
                    row[kid_symbol[static_cast<std::size_t>(k)]] =
                        kid_state[static_cast<std::size_t>(k)];
            }
        }
        // A move into a node where a word ends carries EMITS.
        auto mark = [&](std::uint16_t &move) {
            if (out[move] >= 0 || found[move] > 0)
                move = static_cast<std::uint16_t>(move | EMITS);
        };
        for (std::uint16_t &move : go)
            mark(move);
        for (std::uint16_t &move : kid_state)
            mark(move);
        // Only the deeper nodes' own moves are looked up from here on.
        for (std::size_t n = 0; n < static_cast<std::size_t>(dense); ++n)
            kid_first[n] = kid_first[static_cast<std::size_t>(dense)];
        trie.clear();
        trie.shrink_to_fit();
    }

    // The state after byte c from state; by_symbol: c is a symbol already.
    int step(int state, unsigned char c, bool by_symbol = false) const
    {
        const unsigned char sym = by_symbol ? c : symbol[c];
        int node = state & NODE;
        while (node >= dense) {
            const std::size_t n = static_cast<std::size_t>(node);
            for (int k = kid_first[n]; k < kid_first[n + 1]; ++k)
                if (kid_symbol[static_cast<std::size_t>(k)] == sym)
                    return kid_state[static_cast<std::size_t>(k)];
            node = fail[n];
        }
        return go[(static_cast<std::size_t>(node) << shift) + sym];
    }
    // True when a word ends at the state's node or down its suffix links.
    static bool emits_at(int state) { return state & EMITS; }
    // The word ending at the node of state; -1 when none does.
    int word(int state) const { return out[state & NODE]; }
    // The next node down the suffix links where a word ends; 0 for none.
    int next_found(int state) const { return found[state & NODE]; }
    int length(int state) const { return depth[state & NODE]; }

  private:
    static constexpr int EMITS = 0x8000, NODE = 0x7FFF;
    static constexpr std::size_t MOST_NODES = NODE;
    // Nodes up to this many letters from the root keep a full row.
    static constexpr int FULL_DEPTH = 3;

    // A node of the trie while words are added: its children are a list
    // through first_kid and next_kid.
    struct TrieNode {
        int depth = 0, out = -1;
        int first_kid = -1, next_kid = -1;
        unsigned char sym = 0; // the letter that leads here
    };

    void add_one(const std::string &word, int id)
    {
        if (trie.size() + word.size() > MOST_NODES)
            return; // more than any list of 201 words needs
        std::size_t node = 0;
        for (unsigned char c : word) {
            const unsigned char sym = static_cast<unsigned char>(word_symbol[c]);
            int next = trie[node].first_kid;
            while (next >= 0 && trie[static_cast<std::size_t>(next)].sym != sym)
                next = trie[static_cast<std::size_t>(next)].next_kid;
            if (next < 0) {
                next = static_cast<int>(trie.size());
                TrieNode t;
                t.depth = trie[node].depth + 1;
                t.sym = sym;
                t.next_kid = trie[node].first_kid;
                trie[node].first_kid = next;
                trie.push_back(t);
            }
            node = static_cast<std::size_t>(next);
        }
        trie[node].out = id;
    }

    std::array<unsigned char, 256> symbol{};
    std::array<int, 256> word_symbol{};
    int width = 1, shift = 0;
    std::vector<TrieNode> trie;    // while words are added
    std::vector<std::uint16_t> go; // the full rows of nodes 0..dense - 1
    std::vector<int> fail, depth, out, found;
    // The moves of node n to a deeper node: kid_first[n] up to
    // kid_first[n + 1] of kid_symbol and kid_state (none for the nodes
    // with a full row, once finished).
    int dense = 0;
    std::vector<int> kid_first;
    std::vector<unsigned char> kid_symbol;
    std::vector<std::uint16_t> kid_state;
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
    std::vector<std::string> keys;   // what words was built from
    std::vector<std::string> placed; // the puzzle's words it was last asked for
};

void fill_listed(const Puzzle &p, FillListed &listed)
{
    // The same words in the same order as last time: nothing to build.
    if (!listed.keys.empty() && p.words.size() == listed.placed.size() &&
        std::equal(p.words.begin(), p.words.end(), listed.placed.begin(),
                   [](const PuzzleWord &word, const std::string &s) { return word.placed == s; }))
        return;
    listed.placed.clear();
    for (const PuzzleWord &word : p.words)
        listed.placed.push_back(word.placed);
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

// The rude words of 3 letters that crossing words may not spell either: the
// worst slurs and obscenities of the lists.  Any run of 3 crossing cells
// spells a word of the lists often, mostly mild ones (ASS, SEX, POO), and a
// placement is made again only for these.
constexpr const char *fill_worst_short[] = {"CUM", "FAG", "FUK", "JAP", "JIZ",
                                            "KKK", "NIG", "WOP", "YID"};

// The rude words of the English list and of the language of character set
// char_set, as capitals: id 1 for the worst short words, 0 for the others.
const FillWords &fill_rude(int set)
{
    static std::map<std::string, FillWords> built;
    const char *lang = rude_language(set);
    auto found = built.find(lang);
    if (found != built.end())
        return found->second;
    std::vector<std::string> words(std::begin(fill_worst_short), std::end(fill_worst_short));
    for (const char *lane : {"en", lang})
        for (const std::string &word : rude_words(lane))
            if (word.size() >= FILL_SHORTEST)
                words.push_back(word);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    FillWords &rude = built[lang];
    rude.start(words, fill_fold());
    for (const std::string &word : words) {
        const bool worst = std::find(std::begin(fill_worst_short), std::end(fill_worst_short),
                                     word) != std::end(fill_worst_short);
        rude.add(word, worst ? 1 : 0);
    }
    rude.finish();
    return rude;
}

// A run found: its first cell in reading order along its line, its
// orientation and length; whether it crosses a filler cell; the word.
struct FillHit {
    int x, y, dir, len;
    bool filler, rude;
    int id;
};

// True for a cell the fill draws: filler inside the mask, in a puzzle
// without a message.  A message puzzle's leftover cells spell the message,
// and cells outside the mask are no part of the puzzle.
bool fill_open(const Puzzle &p, std::size_t at)
{
    return p.filler[at] && p.message.empty() && p.in_mask_at(at);
}

// The grid as a scan reads it: letters and filler flags as bytes, row by
// row from the top-left cell.
struct FillView {
    const unsigned char *letters;
    const unsigned char *filler;
    int cols, rows;
};

// The view of g; its filler flags stay valid until the next view.  With
// open_only the flags mark the cells the fill may draw (as the mend reads
// them), else every filler cell.
FillView fill_view(const Puzzle &g, bool open_only)
{
    static std::vector<unsigned char> filler;
    filler.resize(g.filler.size());
    for (std::size_t at = 0; at < filler.size(); ++at)
        filler[at] = open_only ? fill_open(g, at) : g.filler[at];
    return FillView{g.letters.data(), filler.data(), g.cols, g.rows};
}

// One line being read: where it is, its automata's states, its last
// filler cell.
struct FillLane {
    int x, y, dir, cells;
    const unsigned char *letter, *filler;
    std::ptrdiff_t stride;
    int a = 0, b = 0, last_filler = -1;
};

// The line from (x, y) in orientation orient, to the grid's edge.
FillLane fill_lane(const FillView &g, int x, int y, int orient)
{
    const int dx = fill_dx[orient], dy = fill_dy[orient];
    // Steps to the grid's edge across and down; a line that does not go
    // one way ends at the other.
    const int across = dx > 0 ? g.cols - x : dx < 0 ? x - 1 : g.cols + g.rows;
    const int down = dy > 0 ? g.rows - y : g.cols + g.rows;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y - 1) * g.cols + (x - 1);
    return FillLane{x,
                    y,
                    orient,
                    std::min(across, down) + 1,
                    g.letters + at,
                    g.filler + at,
                    static_cast<std::ptrdiff_t>(dy) * g.cols + dx};
}

// One cell of a lane: its automata step, and the runs ending there are
// kept (only those through a filler cell when filler_only).
[[gnu::always_inline]] inline void fill_cell(FillLane &lane, int p, const FillListed &listed,
                                             const FillWords &rude, bool filler_only,
                                             std::vector<FillHit> &hits)
{
    const unsigned char c = *lane.letter;
    if (*lane.filler)
        lane.last_filler = p;
    lane.letter += lane.stride;
    lane.filler += lane.stride;
    if (c == 0) { // an empty cell: no word goes on through it
        lane.a = lane.b = 0;
        return;
    }
    lane.a = listed.words.step(lane.a, c);
    lane.b = rude.step(lane.b, c);
    if (!FillWords::emits_at(lane.a) && !FillWords::emits_at(lane.b))
        return;
    const int dx = fill_dx[lane.dir], dy = fill_dy[lane.dir];
    for (int pass = 0; pass < 2; ++pass) {
        const FillWords &words = pass ? rude : listed.words;
        int node = pass ? lane.b : lane.a;
        for (node = words.word(node) >= 0 ? node : words.next_found(node); node > 0;
             node = words.next_found(node)) {
            const int len = words.length(node);
            const bool through_filler = lane.last_filler > p - len;
            if (filler_only && !through_filler)
                continue;
            hits.push_back({lane.x + (p - len + 1) * dx, lane.y + (p - len + 1) * dy, lane.dir, len,
                            through_filler, pass == 1, words.word(node)});
        }
    }
}

// Reads one line from (x, y) in orientation dir.
void fill_line(const FillView &g, const FillListed &listed, const FillWords &rude, int x, int y,
               int way, bool filler_only, std::vector<FillHit> &hits)
{
    FillLane lane = fill_lane(g, x, y, way);
    for (int p = 0; p < lane.cells; ++p)
        fill_cell(lane, p, listed, rude, filler_only, hits);
}

// Reads two lines of as many cells side by side, so that the steps of
// their automata, each waiting on the look-up before, overlap.
void fill_line_pair(const FillListed &listed, const FillWords &rude, FillLane lane, FillLane m,
                    bool filler_only, std::vector<FillHit> &hits)
{
    for (int p = 0; p < lane.cells; ++p) {
        fill_cell(lane, p, listed, rude, filler_only, hits);
        fill_cell(m, p, listed, rude, filler_only, hits);
    }
}

// Reads every line of the grid, those of one length two by two.
void fill_scan(const FillView &g, const FillListed &listed, const FillWords &rude, bool filler_only,
               std::vector<FillHit> &hits)
{
    hits.clear();
    for (int y = 1; y <= g.rows; y += 2)
        if (y < g.rows)
            fill_line_pair(listed, rude, fill_lane(g, 1, y, 0), fill_lane(g, 1, y + 1, 0),
                           filler_only, hits);
        else
            fill_line(g, listed, rude, 1, y, 0, filler_only, hits);
    for (int x = 1; x <= g.cols; x += 2)
        if (x < g.cols)
            fill_line_pair(listed, rude, fill_lane(g, x, 1, 1), fill_lane(g, x + 1, 1, 1),
                           filler_only, hits);
        else
            fill_line(g, listed, rude, x, 1, 1, filler_only, hits);
    // The diagonals from the left and right edges, then from the top row.
    for (int y = 1; y <= g.rows; ++y)
        fill_line_pair(listed, rude, fill_lane(g, 1, y, 2), fill_lane(g, g.cols, y, 3), filler_only,
                       hits);
    for (int x = 2; x <= g.cols; ++x)
        fill_line_pair(listed, rude, fill_lane(g, x, 1, 2), fill_lane(g, g.cols + 1 - x, 1, 3),
                       filler_only, hits);
}

// The first cell of the line of orientation dir through (x, y).
void fill_line_start(const FillView &g, int x, int y, int way, int &sx, int &sy)
{
    const int dr = std::min(x - 1, y - 1), dl = std::min(g.cols - x, y - 1);
    const int start[4][2] = {{1, y}, {x, 1}, {x - dr, y - dr}, {x + dl, y - dl}};
    sx = start[way][0];
    sy = start[way][1];
}

// The lines through the cells of cells, each once, as (x, y, dir) of
// their first cells; marks gets bit dir at the first cell of each.
void fill_lines_through(const FillView &g, const std::vector<std::size_t> &cells,
                        std::vector<unsigned char> &marks, std::vector<std::array<int, 3>> &lines)
{
    marks.assign(static_cast<std::size_t>(g.cols) * static_cast<std::size_t>(g.rows), 0);
    lines.clear();
    for (std::size_t at : cells) {
        const int x = static_cast<int>(at % static_cast<std::size_t>(g.cols)) + 1;
        const int y = static_cast<int>(at / static_cast<std::size_t>(g.cols)) + 1;
        for (int way = 0; way < 4; ++way) {
            int sx, sy;
            fill_line_start(g, x, y, way, sx, sy);
            unsigned char &mark =
                marks[static_cast<std::size_t>(sy - 1) * static_cast<std::size_t>(g.cols) +
                      static_cast<std::size_t>(sx - 1)];
            if (mark & (1u << way))
                continue;
            mark = static_cast<unsigned char>(mark | (1u << way));
            lines.push_back({sx, sy, way});
        }
    }
}

// Reads again the lines through the cells of cells, each line once, and
// adds the runs found to hits: where only those cells changed since a
// full scan, the runs of the other lines are the ones it found.
void fill_scan_through(const FillView &g, const FillListed &listed, const FillWords &rude,
                       const std::vector<std::size_t> &cells, bool filler_only,
                       std::vector<unsigned char> &marks, std::vector<FillHit> &hits)
{
    static std::vector<std::array<int, 3>> lines;
    fill_lines_through(g, cells, marks, lines);
    for (const auto &line : lines)
        fill_line(g, listed, rude, line[0], line[1], line[2], filler_only, hits);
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
    static std::vector<unsigned char> marks;
    const FillView view = fill_view(p, true);
    fill_scan(view, listed, rude, true, hits);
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
        hits.clear();
        fill_scan_through(view, listed, rude, cells, true, marks, hits);
    }
    return rounds;
}

FillFindings fill_findings(const Puzzle &p)
{
    static FillListed listed;
    fill_listed(p, listed);
    std::vector<FillHit> hits;
    fill_scan(fill_view(p, false), listed, fill_rude(p.settings.char_set), false, hits);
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

FillCrossings fill_crossings(const Puzzle &p, std::vector<FillRun> *runs,
                             const std::vector<std::size_t> *changed)
{
    static FillListed listed;
    fill_listed(p, listed);
    // The runs of the last call, kept for a call that names what changed.
    static std::vector<FillHit> hits;
    static int last_cols = -1, last_rows = -1;
    const FillView view = fill_view(p, false);
    const FillWords &rude = fill_rude(p.settings.char_set);
    if (changed && p.cols == last_cols && p.rows == last_rows) {
        static std::vector<unsigned char> marks;
        static std::vector<std::array<int, 3>> lines;
        fill_lines_through(view, *changed, marks, lines);
        std::erase_if(hits, [&](const FillHit &h) {
            int sx, sy;
            fill_line_start(view, h.x, h.y, h.dir, sx, sy);
            return (marks[static_cast<std::size_t>(sy - 1) * static_cast<std::size_t>(p.cols) +
                          static_cast<std::size_t>(sx - 1)] >>
                    h.dir) &
                   1u;
        });
        for (const auto &line : lines)
            fill_line(view, listed, rude, line[0], line[1], line[2], false, hits);
    } else {
        fill_scan(view, listed, rude, false, hits);
    }
    last_cols = p.cols;
    last_rows = p.rows;

    // For each orientation and cell, how many cells from it on a placed word
    // still covers along that orientation (0: none): a run of len cells
    // from there lies inside a placed word, its own place among them, when
    // that is len or more.  A listed word inside a longer one (CAT in
    // SCATTER) reads there whatever the placement, so it is no crossing.
    static std::vector<unsigned char> reach[4];
    for (auto &r : reach)
        r.assign(p.letters.size(), 0);
    for (const PuzzleWord &word : p.words) {
        const int len = word.length();
        if (!word.in_grid() || len < FILL_SHORTEST || (word.dx == 0 && word.dy == 0))
            continue;
        int x = word.x, y = word.y, dx = word.dx, dy = word.dy;
        if (dy < 0 || (dy == 0 && dx < 0)) { // the way its line is read
            x += (len - 1) * dx;
            y += (len - 1) * dy;
            dx = -dx;
            dy = -dy;
        }
        if (!p.inside(x, y) || !p.inside(x + (len - 1) * dx, y + (len - 1) * dy))
            continue;
        const int way = dy == 0 ? 0 : dx == 0 ? 1 : dx > 0 ? 2 : 3;
        for (int k = 0; k < len; ++k) {
            unsigned char &r = reach[way][p.at(x + k * dx, y + k * dy)];
            r = std::max(r, static_cast<unsigned char>(std::min(len - k, 255)));
        }
    }

    FillCrossings c;
    if (runs)
        runs->clear();
    for (const FillHit &h : hits) {
        if (h.filler || reach[h.dir][p.at(h.x, h.y)] >= h.len)
            continue;
        if (!h.rude)
            ++c.answers;
        else if (h.len > FILL_SHORTEST || h.id == 1)
            ++c.rude;
        else
            continue;
        if (runs)
            runs->push_back(FillRun{h.x, h.y, fill_dx[h.dir], fill_dy[h.dir], h.len});
    }
    return c;
}

std::vector<int> fill_words_to_lift(const std::vector<FillRun> &runs,
                                    const std::vector<FillRun> &words,
                                    const std::vector<unsigned char> &stuck, int cols, int rows)
{
    // The words through each cell, a few at most.
    struct Through {
        unsigned char n;
        int word[7];
    };
    static std::vector<Through> through;
    through.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), Through{});
    const auto cell = [cols](int x, int y) {
        return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(x - 1);
    };
    for (std::size_t k = 0; k < words.size(); ++k) {
        const FillRun &at = words[k];
        if (at.x == 0)
            continue;
        for (int n = 0; n < at.len; ++n) {
            Through &t = through[cell(at.x + n * at.dx, at.y + n * at.dy)];
            if (t.n < std::size(t.word))
                t.word[t.n++] = static_cast<int>(k);
        }
    }
    // Lower is better: words that found no place, words, letters.
    const auto cost = [&](const Through &t) {
        long stuck_words = 0, letters = 0;
        for (int m = 0; m < t.n; ++m) {
            const std::size_t k = static_cast<std::size_t>(t.word[m]);
            stuck_words += k < stuck.size() ? stuck[k] : 0;
            letters += words[k].len;
        }
        return (stuck_words * 16 + t.n) * 4096 + letters;
    };
    std::vector<bool> lift(words.size(), false);
    for (const FillRun &r : runs) {
        long best = -1;
        int ties = 0;
        for (int n = 0; n < r.len; ++n) {
            const long c = cost(through[cell(r.x + n * r.dx, r.y + n * r.dy)]);
            if (best < 0 || c < best) {
                best = c;
                ties = 0;
            }
            ties += c == best;
        }
        int pick = rnd_range(ties);
        for (int n = 0; n < r.len; ++n) {
            const Through &t = through[cell(r.x + n * r.dx, r.y + n * r.dy)];
            if (cost(t) == best && --pick == 0)
                for (int m = 0; m < t.n; ++m)
                    lift[static_cast<std::size_t>(t.word[m])] = true;
        }
    }
    std::vector<int> out;
    for (std::size_t k = 0; k < words.size(); ++k)
        if (lift[k])
            out.push_back(static_cast<int>(k));
    return out;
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
    if (p.shaped())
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
