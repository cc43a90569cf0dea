// The second placement routine.  Words go longest first; each takes a place
// drawn with weights that favour crossing an earlier word (a denser grid)
// and the directions used least so far (a mix of them).  A word with no
// place left starts the placement again, the generator going on; after a
// few restarts the shape is drawn one column larger, unless the size is
// fixed.  A placement whose words cross to spell a listed word again or a
// rude word has the words of each such reading lifted out and placed
// again, a few rounds at most; a grid that can grow is drawn larger, a few
// columns at most, where the rounds do not clear it.
#include "engine/place.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/fill.h"
#include "engine/rude.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "state/limits.h"

namespace
{

// Placements tried at one size before the shape grows, and at a fixed size
// before the words are refused.
constexpr int GROWN_ATTEMPTS = 3;
// Letters a cell at the most, crossing, for a size to be worth trying.
constexpr double DENSEST = 1.15;
constexpr int FIXED_ATTEMPTS = 60;
// Larger sizes tried, a column more each, where the rounds leave the words
// crossing to spell what they should not.
constexpr int PLACE_CROSSING_SIZES = 2;
// The fewest columns a built-in shape is drawn with: smaller, it is no
// longer seen for what it is.
constexpr int SHAPE_LEAST_COLS = 8;

// ---------------------------------------------------------------- directions

// A direction: its bit, its step, its name, and its line (0 rows, 1
// columns, 2 down-right diagonals, 3 down-left diagonals: the faithful
// direction codes).
struct PlaceDirection {
    unsigned bit;
    int dx, dy;
    const char *name;
    int line;
};

const PlaceDirection place_directions[8] = {
    {PLACE_ACROSS, 1, 0, "across", 0},
    {PLACE_DOWN, 0, 1, "down", 1},
    {PLACE_DOWN_RIGHT, 1, 1, "down-right", 2},
    {PLACE_UP_RIGHT, 1, -1, "up-right", 3},
    {PLACE_BACK, -1, 0, "back", 0},
    {PLACE_UP, 0, -1, "up", 1},
    {PLACE_UP_LEFT, -1, -1, "up-left", 2},
    {PLACE_DOWN_LEFT, -1, 1, "down-left", 3},
};

// The forward step of each line, as the faithful grid writes its words.
constexpr int LINE_DX[4] = {1, 0, 1, -1};
constexpr int LINE_DY[4] = {0, 1, 1, 1};

// The line of a step (dx, dy), and whether the step reads it forwards.
int place_line(int dx, int dy, bool &forwards)
{
    for (int line = 0; line < 4; ++line) {
        if (dx == LINE_DX[line] && dy == LINE_DY[line]) {
            forwards = true;
            return line;
        }
        if (dx == -LINE_DX[line] && dy == -LINE_DY[line]) {
            forwards = false;
            return line;
        }
    }
    forwards = true;
    return -1;
}

// ---------------------------------------------------------------- the grid

// The longest run of mask cells in any of the directions.
int place_longest_run(const ShapeMask &m, unsigned directions)
{
    int longest = 0;
    for (int line = 0; line < 4; ++line) {
        const unsigned both = place_directions[line].bit | place_directions[line + 4].bit;
        if (!(directions & both))
            continue;
        const int dx = LINE_DX[line], dy = LINE_DY[line];
        for (int y = 1; y <= m.rows; ++y)
            for (int x = 1; x <= m.cols; ++x) {
                if (!m.in(x, y) || m.in(x - dx, y - dy))
                    continue; // not the first cell of a run
                int n = 0;
                while (m.in(x + n * dx, y + n * dy))
                    ++n;
                longest = std::max(longest, n);
            }
    }
    return longest;
}

// A word's text for a message: UTF-8.
std::string place_shown(const std::string &cp437) { return cp437_string_to_utf8(cp437.c_str()); }

std::string place_size_text(int cols, int rows)
{
    return std::to_string(cols) + " \u00d7 " + std::to_string(rows);
}

// "a 10 × 10 grid", "an 11 × 10 heart": a built-in shape by its name.
std::string place_grid_text(const PlaceOptions &o, int cols, int rows)
{
    const std::string what =
        o.shape.builtin < 0 || o.shape.name == "square" ? "grid" : o.shape.name;
    const bool an = cols == 8 || cols == 11 || cols == 18; // as the number is said
    return std::string(an ? "an " : "a ") + place_size_text(cols, rows) + " " + what;
}

// One place a word fits: its first cell (an index of the grid's vectors),
// its direction, and how many letters it shares with earlier words.
struct PlaceCandidate {
    int cell, direction, shared;
};

// The working grid of place_once, kept between calls so that restarts
// allocate nothing.  What follows from the mask alone is made again only
// when the grid or the directions change.
struct PlaceWork {
    int cols = 0, rows = 0;
    unsigned directions = 0;
    std::vector<bool> mask;
    std::vector<int> reach[8];    // per direction: mask cells from here on
    std::vector<int> starts[8];   // per direction: the mask cells, longest reach first
    std::vector<int> reaching[8]; // per direction and length: the starts that reach so far

    std::vector<std::uint8_t> lines; // per cell: the lines of the words through it
    std::vector<int> by_letter[256]; // the cells holding each letter
    std::vector<PlaceCandidate> candidates, samples;
    std::vector<std::size_t> order;
};

// How many mask cells follow each cell in direction d, itself included.
void place_reach(const Puzzle &p, const PlaceDirection &way, std::vector<int> &reach)
{
    reach.assign(static_cast<std::size_t>(p.cols) * p.rows, 0);
    // Cells are visited so that the next cell of each run comes first.
    for (int row = 0; row < p.rows; ++row) {
        const int y = way.dy > 0 ? p.rows - row : row + 1;
        for (int col = 0; col < p.cols; ++col) {
            const int x = way.dx > 0 ? p.cols - col : col + 1;
            if (!p.in_mask(x, y))
                continue;
            const int next =
                p.in_mask(x + way.dx, y + way.dy) ? reach[p.at(x + way.dx, y + way.dy)] : 0;
            reach[p.at(x, y)] = next + 1;
        }
    }
}

// How much a letter shared with an earlier word adds to a candidate's
// weight: much, for a dense grid; a message may want fewer shared cells.
constexpr int CROSS_DENSE = 30;
// The weights tried in turn for a message, and how many placements are
// tried for it once one holds it.
constexpr int MESSAGE_CROSS[3] = {CROSS_DENSE, 0, -1};
constexpr int MESSAGE_CHOICES = 8;

// The weight of a candidate: crossing earlier words counts by cross a
// letter, and a direction used less than the others counts more.
int place_weight(const PlaceCandidate &c, const int *used, int most_used, int cross)
{
    const int balance = std::min(4, most_used - used[c.direction]);
    return (1 + cross * c.shared) * (1 + 2 * balance);
}

// The cells of p that no word holds, inside the mask.
int place_free_cells(const Puzzle &p)
{
    int n = 0;
    for (std::size_t at = 0; at < p.letters.size(); ++at)
        n += p.filler[at] && p.in_mask_at(at);
    return n;
}

// Takes spare free cells out of the mask, the shape peeled from its
// outline inwards: the free cells nearest the outside go first, drawn at
// random among those as near, so that the shape loses a little all round
// rather than a part, and holes only once its rim is gone.
void place_take_spare(Puzzle &p, int spare)
{
    if (p.mask.empty())
        p.mask.assign(p.letters.size(), true);
    // Steps from each mask cell to the outside, through side neighbours.
    std::vector<int> depth(p.letters.size(), 0);
    std::vector<std::size_t> ring;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x)
            if (p.in_mask(x, y) && (!p.in_mask(x + 1, y) || !p.in_mask(x - 1, y) ||
                                    !p.in_mask(x, y + 1) || !p.in_mask(x, y - 1))) {
                depth[p.at(x, y)] = 1;
                ring.push_back(p.at(x, y));
            }
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const int x = static_cast<int>(ring[k] % p.cols) + 1,
                  y = static_cast<int>(ring[k] / p.cols) + 1;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto &n : next)
            if (p.in_mask(n[0], n[1]) && depth[p.at(n[0], n[1])] == 0) {
                depth[p.at(n[0], n[1])] = depth[ring[k]] + 1;
                ring.push_back(p.at(n[0], n[1]));
            }
    }
    // The free cells in a drawn order, then the nearest the outside first.
    std::vector<std::size_t> free;
    for (std::size_t at = 0; at < p.letters.size(); ++at)
        if (p.mask[at] && p.filler[at])
            free.push_back(at);
    for (std::size_t k = free.size(); k > 1; --k)
        std::swap(free[k - 1], free[static_cast<std::size_t>(rnd_range(static_cast<int>(k)) - 1)]);
    std::stable_sort(free.begin(), free.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    for (std::size_t k = 0; k < free.size() && static_cast<int>(k) < spare; ++k) {
        p.mask[free[k]] = false;
        p.letters[free[k]] = ' ';
    }
}

// Writes the message's letters into the free cells, row by row.
void place_write_message(Puzzle &p, const std::string &letters)
{
    std::size_t k = 0;
    for (std::size_t at = 0; at < p.letters.size() && k < letters.size(); ++at)
        if (p.filler[at] && p.in_mask_at(at))
            p.letters[at] = static_cast<unsigned char>(letters[k++]);
}

// The shared letters of word text placed from cell in direction d, or -1
// when it does not fit there; first gets the first shared letter's place.
int place_fit(const Puzzle &p, const PlaceWork &work, const unsigned char *text, int len, int cell,
              const PlaceDirection &way, bool crossing, int &first)
{
    const int step = way.dy * p.cols + way.dx;
    const std::uint8_t line = static_cast<std::uint8_t>(1u << way.line);
    int shared = 0;
    first = -1;
    for (int k = 0, at = cell; k < len; ++k, at += step) {
        const unsigned char c = p.letters[static_cast<std::size_t>(at)];
        if (c == 0)
            continue;
        // A shared letter, crossing: never along a word's own line.
        if (!crossing || c != text[k] || (work.lines[static_cast<std::size_t>(at)] & line))
            return -1;
        if (shared++ == 0)
            first = k;
    }
    return shared < len ? shared : -1;
}

// What follows from p's mask and the directions: each direction's reach
// from every cell and its starts by the length they reach.
void place_prepare(const Puzzle &p, const PlaceOptions &o, PlaceWork &work)
{
    if (work.cols == p.cols && work.rows == p.rows && work.directions == o.directions &&
        work.mask == p.mask)
        return;
    work.cols = p.cols;
    work.rows = p.rows;
    work.directions = o.directions;
    work.mask = p.mask;
    const int cells = p.cols * p.rows;
    for (int dn = 0; dn < 8; ++dn) {
        if (!(o.directions & place_directions[dn].bit))
            continue;
        std::vector<int> &reach = work.reach[dn];
        place_reach(p, place_directions[dn], reach);
        std::vector<int> &starts = work.starts[dn];
        starts.clear();
        for (int cell = 0; cell < cells; ++cell)
            if (reach[static_cast<std::size_t>(cell)] > 0)
                starts.push_back(cell);
        std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) {
            return reach[static_cast<std::size_t>(a)] > reach[static_cast<std::size_t>(b)];
        });
        // reaching[dn][n]: the first so many starts reach n cells or more.
        std::vector<int> &reaching = work.reaching[dn];
        reaching.assign(PLACE_MAX_SIDE + 2, 0);
        for (int cell : starts)
            for (int n = 1; n <= reach[static_cast<std::size_t>(cell)]; ++n)
                ++reaching[static_cast<std::size_t>(n)];
    }
}

// The working grid of the placement being made.
PlaceWork place_work;

// Empties p's grid for a placement (letters 0 in the mask, blanks outside,
// every cell filler, no marks), and work with it.
void place_clear(Puzzle &p, const PlaceOptions &o, PlaceWork &work)
{
    const std::size_t cells = static_cast<std::size_t>(p.cols) * static_cast<std::size_t>(p.rows);
    p.letters.assign(cells, 0);
    p.filler.assign(cells, true);
    for (std::size_t at = 0; at < cells; ++at)
        if (!p.in_mask_at(at))
            p.letters[at] = ' ';
    p.ends.assign(cells, 0);
    p.sides.assign(cells, 0);
    place_prepare(p, o, work);
    work.lines.assign(cells, 0);
    for (std::vector<int> &held : work.by_letter)
        held.clear();
}

// Writes word into p's grid from cell (an index of the grid's vectors) in
// direction dn, and into work's cells of each letter and lines of each
// cell; the word gets its place.
void place_put(Puzzle &p, PlaceWork &work, PuzzleWord &word, int cell, int dn)
{
    const PlaceDirection &heading = place_directions[dn];
    const unsigned char *text = reinterpret_cast<const unsigned char *>(word.placed.data());
    const int len = word.length(), step = heading.dy * p.cols + heading.dx;
    for (int n = 0, at = cell; n < len; ++n, at += step) {
        const std::size_t a = static_cast<std::size_t>(at);
        if (p.letters[a] == 0)
            work.by_letter[text[n]].push_back(at);
        p.letters[a] = text[n];
        p.filler[a] = false;
        work.lines[a] |= static_cast<std::uint8_t>(1u << heading.line);
    }
    word.x = cell % p.cols + 1;
    word.y = cell / p.cols + 1;
    word.dx = heading.dx;
    word.dy = heading.dy;
}

// Places word into p's grid as it stands, with the weight cross of a
// shared letter (-1: no crossing); used counts the words of each direction
// so far.  The places that cross earlier words are all found, through the
// cells holding each of the word's letters; of the others, which are most
// of the grid while it is empty, a fixed number is drawn at random and
// stands for all of them in the weights.  Only when neither finds a place
// is every place tried; false when none is left.  The place avoid (a word
// placed again: where it lay) is never taken.
bool place_one(Puzzle &p, const PlaceOptions &o, PlaceWork &work, PuzzleWord &word, int cross,
               int (&used)[8], const PlaceCandidate &avoid = PlaceCandidate{-1, -1, 0})
{
    constexpr int SAMPLES = 32;
    const bool crossing = o.crossing && cross >= 0;
    const int len = word.length();
    const unsigned char *text = reinterpret_cast<const unsigned char *>(word.placed.data());
    const int most_used = *std::max_element(used, used + 8);
    int first;

    // Every place crossing an earlier word, each found once: through
    // its first shared letter.
    work.candidates.clear();
    for (int n = 0; crossing && n < len; ++n)
        for (int held : work.by_letter[text[n]])
            for (int dn = 0; dn < 8; ++dn) {
                const PlaceDirection &heading = place_directions[dn];
                if (!(o.directions & heading.bit))
                    continue;
                const int x = held % p.cols - n * heading.dx, y = held / p.cols - n * heading.dy;
                if (x < 0 || x >= p.cols || y < 0 || y >= p.rows)
                    continue;
                const int cell = y * p.cols + x;
                if (work.reach[dn][static_cast<std::size_t>(cell)] < len)
                    continue;
                const int shared = place_fit(p, work, text, len, cell, heading, true, first);
                if (shared > 0 && first == n && !(cell == avoid.cell && dn == avoid.direction))
                    work.candidates.push_back(PlaceCandidate{cell, dn, shared});
            }
    // Places crossing nothing, drawn from all the starts that reach
    // far enough.
    int total_starts = 0;
    for (int dn = 0; dn < 8; ++dn)
        if (o.directions & place_directions[dn].bit)
            total_starts += work.reaching[dn][static_cast<std::size_t>(len)];
    work.samples.clear();
    for (int n = 0; n < SAMPLES && total_starts > 0; ++n) {
        int r = rnd_range(total_starts) - 1, dn = 0;
        for (;; ++dn) {
            if (!(o.directions & place_directions[dn].bit))
                continue;
            const int here = work.reaching[dn][static_cast<std::size_t>(len)];
            if (r < here)
                break;
            r -= here;
        }
        const int cell = work.starts[dn][static_cast<std::size_t>(r)];
        if (place_fit(p, work, text, len, cell, place_directions[dn], crossing, first) == 0 &&
            !(cell == avoid.cell && dn == avoid.direction))
            work.samples.push_back(PlaceCandidate{cell, dn, 0});
    }
    if (work.candidates.empty() && work.samples.empty()) {
        // A crowded grid: every start is tried.
        for (int dn = 0; dn < 8; ++dn) {
            const PlaceDirection &heading = place_directions[dn];
            if (!(o.directions & heading.bit))
                continue;
            for (int cell : work.starts[dn]) {
                if (work.reach[dn][static_cast<std::size_t>(cell)] < len)
                    break;
                const int shared = place_fit(p, work, text, len, cell, heading, crossing, first);
                if (shared >= 0 && !(cell == avoid.cell && dn == avoid.direction))
                    (shared ? work.candidates : work.samples)
                        .push_back(PlaceCandidate{cell, dn, shared});
            }
        }
        if (work.candidates.empty() && work.samples.empty())
            return false;
        total_starts = static_cast<int>(work.samples.size());
    }

    // The drawn places stand for all those crossing nothing: their
    // weights count total_starts / SAMPLES times, or once each when
    // every start was tried.
    const long long scale_cross =
        work.samples.size() == static_cast<std::size_t>(total_starts) ? 1 : SAMPLES;
    const long long scale_free =
        work.samples.size() == static_cast<std::size_t>(total_starts) ? 1 : total_starts;
    long long w_cross = 0, w_free = 0;
    for (const PlaceCandidate &c : work.candidates)
        w_cross += place_weight(c, used, most_used, cross);
    for (const PlaceCandidate &c : work.samples)
        w_free += place_weight(c, used, most_used, cross);
    // Drawn in two steps, each within the generator's range: crossing
    // or not, then the place.
    const double share = static_cast<double>(w_cross * scale_cross) /
                         static_cast<double>(w_cross * scale_cross + w_free * scale_free);
    const bool crosses = (rnd_range(1 << 30) - 1) < share * (1 << 30);
    const std::vector<PlaceCandidate> &from = crosses && !work.candidates.empty() ? work.candidates
                                              : work.samples.empty()              ? work.candidates
                                                                                  : work.samples;
    int pick = 0;
    for (const PlaceCandidate &c : from)
        pick += place_weight(c, used, most_used, cross);
    pick = rnd_range(pick);
    const PlaceCandidate *chosen = &from.back();
    for (const PlaceCandidate &c : from) {
        pick -= place_weight(c, used, most_used, cross);
        if (pick <= 0) {
            chosen = &c;
            break;
        }
    }

    place_put(p, work, word, chosen->cell, chosen->direction);
    ++used[chosen->direction];
    return true;
}

// place_once with the weight cross of a shared letter; -1: no crossing.
bool place_words(Puzzle &p, const PlaceOptions &o, int cross)
{
    PlaceWork &work = place_work;
    place_clear(p, o, work);
    work.order.resize(p.words.size());
    for (std::size_t k = 0; k < work.order.size(); ++k) {
        work.order[k] = k;
        PuzzleWord &item = p.words[k];
        item.x = item.y = item.dx = item.dy = 0;
    }
    std::stable_sort(work.order.begin(), work.order.end(), [&](std::size_t a, std::size_t b) {
        return p.words[a].placed.size() > p.words[b].placed.size();
    });
    int used[8] = {};
    for (std::size_t k : work.order)
        if (!place_one(p, o, work, p.words[k], cross, used))
            return false;
    return true;
}

// Why the attempts at a size failed.
enum class PlaceMiss { NONE, WORDS, MESSAGE, SPELLS };

// m without the rows and columns at its edges that hold no cell of it;
// the first column and row kept, from 1, into first_x and first_y when
// given.
ShapeMask place_cropped(const ShapeMask &m, int *first_x = nullptr, int *first_y = nullptr)
{
    int x0 = m.cols + 1, x1 = 0, y0 = m.rows + 1, y1 = 0;
    for (int y = 1; y <= m.rows; ++y)
        for (int x = 1; x <= m.cols; ++x)
            if (m.in(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (first_x)
        *first_x = x1 == 0 ? 1 : x0;
    if (first_y)
        *first_y = x1 == 0 ? 1 : y0;
    if (x1 == 0 || (x0 == 1 && y0 == 1 && x1 == m.cols && y1 == m.rows))
        return m;
    ShapeMask out;
    out.cols = x1 - x0 + 1;
    out.rows = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.cells.push_back(m.in(x, y));
    return out;
}

// p without the rows and columns at its edges that hold no cell of its
// mask (spare cells taken out may leave some), its words moved with it.
void place_crop(Puzzle &p)
{
    if (p.mask.empty())
        return;
    ShapeMask m;
    m.cols = p.cols;
    m.rows = p.rows;
    m.cells = p.mask;
    int x0, y0;
    const ShapeMask cut = place_cropped(m, &x0, &y0);
    if (cut.cols == m.cols && cut.rows == m.rows)
        return;
    Puzzle q = p;
    q.resize(cut.cols, cut.rows);
    q.mask = cut.cells;
    for (int y = 1; y <= q.rows; ++y)
        for (int x = 1; x <= q.cols; ++x) {
            const std::size_t to = q.at(x, y), from = p.at(x + x0 - 1, y + y0 - 1);
            q.letters[to] = p.letters[from];
            q.filler[to] = p.filler[from];
        }
    for (PuzzleWord &word : q.words) {
        word.x -= x0 - 1;
        word.y -= y0 - 1;
    }
    p = std::move(q);
}

// True when every cell of m is in.
bool place_whole(const ShapeMask &m)
{
    return std::find(m.cells.begin(), m.cells.end(), false) == m.cells.end();
}

// An empty grid of p for the mask m.
void place_grid(Puzzle &p, const ShapeMask &m)
{
    p.resize(m.cols, m.rows);
    if (!place_whole(m))
        p.mask = m.cells;
}

// The share of the shape's box its cells take, at a middling size; kept
// for the built-in shapes, which never change.
double place_fill_share(const Shape &s)
{
    if (s.whole())
        return 1.0;
    static std::vector<double> builtin(shape_names().size(), 0.0);
    const bool kept = s.builtin >= 0 && s.builtin < static_cast<int>(builtin.size());
    if (kept && builtin[static_cast<std::size_t>(s.builtin)] > 0)
        return builtin[static_cast<std::size_t>(s.builtin)];
    const int cols = 40, rows = shape_rows_for(s, cols);
    const double share =
        std::max(0.05, shape_mask(s, cols, rows).count() / static_cast<double>(cols * rows));
    if (kept)
        builtin[static_cast<std::size_t>(s.builtin)] = share;
    return share;
}

// The index of the direction of step (dx, dy).
int place_direction_of(int dx, int dy)
{
    for (int dn = 0; dn < 8; ++dn)
        if (place_directions[dn].dx == dx && place_directions[dn].dy == dy)
            return dn;
    return 0;
}

// The cells of word where it lies, as indexes of p's grid, added to cells.
void place_cells_of(const Puzzle &p, const PuzzleWord &word, std::vector<std::size_t> &cells)
{
    for (int n = 0; n < word.length(); ++n)
        cells.push_back(p.at(word.x + n * word.dx, word.y + n * word.dy));
}

// Lifts the words of lift (indexes of p.words) out of p's grid and places
// them again, longest first, the generator going on, with the weight cross
// of a shared letter.  The index of a word that found no place, or -1;
// changed gets the cells the lifted words left and took.
int place_again(Puzzle &p, const PlaceOptions &o, int cross, const std::vector<int> &lift,
                std::vector<std::size_t> &changed)
{
    PlaceWork &work = place_work;
    static std::vector<bool> lifted;
    static std::vector<PlaceCandidate> was;
    lifted.assign(p.words.size(), false);
    was.resize(p.words.size());
    changed.clear();
    for (int k : lift) {
        const PuzzleWord &word = p.words[static_cast<std::size_t>(k)];
        lifted[static_cast<std::size_t>(k)] = true;
        was[static_cast<std::size_t>(k)] = PlaceCandidate{(word.y - 1) * p.cols + word.x - 1,
                                                          place_direction_of(word.dx, word.dy), 0};
        place_cells_of(p, word, changed);
    }
    // The grid again with the other words only, as they lay.
    place_clear(p, o, work);
    int used[8] = {};
    for (std::size_t k = 0; k < p.words.size(); ++k) {
        PuzzleWord &word = p.words[k];
        if (lifted[k]) {
            word.x = word.y = word.dx = word.dy = 0;
            continue;
        }
        const int dn = place_direction_of(word.dx, word.dy);
        place_put(p, work, word, (word.y - 1) * p.cols + word.x - 1, dn);
        ++used[dn];
    }
    work.order.assign(lift.begin(), lift.end());
    std::stable_sort(work.order.begin(), work.order.end(), [&](std::size_t a, std::size_t b) {
        return p.words[a].placed.size() > p.words[b].placed.size();
    });
    for (std::size_t k : work.order) {
        if (!place_one(p, o, work, p.words[k], cross, used, was[k]))
            return static_cast<int>(k);
        place_cells_of(p, p.words[k], changed);
    }
    return -1;
}

// The placement kept of the rounds that follow p, a placement of every
// word: while the words cross to spell what they should not, the words of
// each such run (through one of its cells) are lifted out and placed again
// elsewhere, the generator going on, up to o.rounds placements in all.
// Where a lifted word finds no other place, the round goes back to the
// best so far, that word lifted last; at a fixed size, where there is no
// larger grid to go to, the words are all placed anew first.
// best gets the placement with the fewest such runs, the first of them.
PlaceRounds place_check_rounds(Puzzle &p, const PlaceOptions &o, int cross, Puzzle &best)
{
    static std::vector<FillRun> runs, places;
    static std::vector<std::size_t> changed;
    PlaceRounds out;
    out.rounds = 1;
    out.kept = fill_crossings(p, &runs);
    best = p;
    // Words lifted that found no place, or brought no better placement:
    // lifted last.
    std::vector<unsigned char> stuck(p.words.size(), 0);
    const auto stick = [&](std::size_t k) {
        stuck[k] = static_cast<unsigned char>(std::min(stuck[k] + 1, 15));
    };
    for (int round = 2; round <= o.rounds && !out.kept.clean(); ++round) {
        out.rounds = round;
        places.clear();
        for (const PuzzleWord &word : p.words)
            places.push_back(FillRun{word.x, word.y, word.dx, word.dy, word.length()});
        const std::vector<int> lift = fill_words_to_lift(runs, places, stuck, p.cols, p.rows);
        const int missed = place_again(p, o, cross, lift, changed);
        FillCrossings found;
        if (missed < 0) {
            found = fill_crossings(p, &runs, &changed);
        } else if (o.fixed && place_words(p, o, cross)) {
            // A word with no other place in a grid that cannot grow: the
            // words are all placed anew.
            std::fill(stuck.begin(), stuck.end(), 0);
            found = fill_crossings(p, &runs);
        } else {
            // Back to the best, that word lifted last; a grid that can
            // grow gets more room once the rounds are spent.
            stick(static_cast<std::size_t>(missed));
            p = best;
            fill_crossings(p, &runs);
            continue;
        }
        if (found.count() < out.kept.count()) {
            out.kept = found;
            best = p;
        } else {
            for (int k : lift)
                stick(static_cast<std::size_t>(k));
        }
    }
    return out;
}

PlaceRounds place_last;

} // namespace

// ---------------------------------------------------------------- directions

Status place_parse_directions(const std::string &text, unsigned &directions)
{
    unsigned out = 0;
    std::string item;
    auto take = [&](const std::string &name) -> Status {
        if (name.empty())
            return Status();
        if (name == "1" || name == "2" || name == "3") {
            out |= name == "1" ? PLACE_LEVEL_1 : name == "2" ? PLACE_LEVEL_2 : PLACE_LEVEL_3;
            return Status();
        }
        if (name == "diagonal-down") {
            out |= PLACE_DOWN_RIGHT;
            return Status();
        }
        if (name == "diagonal-up") {
            out |= PLACE_UP_RIGHT;
            return Status();
        }
        for (const PlaceDirection &way : place_directions)
            if (name == way.name) {
                out |= way.bit;
                return Status();
            }
        return Status::fail("there is no direction " + status_quoted(name) +
                            "; the directions are " + place_directions_text(PLACE_LEVEL_3) +
                            " (diagonal-down and diagonal-up stand for down-right and up-right), "
                            "or a level: 1 across and down, 2 and the diagonals, 3 and all of "
                            "them backwards");
    };
    for (char c : text + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (Status s = take(item); !s)
                return s;
            item.clear();
        } else {
            item += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (out == 0)
        return Status::fail("no direction is named");
    directions = out;
    return Status();
}

std::string place_directions_text(unsigned directions)
{
    std::string out;
    for (const PlaceDirection &way : place_directions)
        if (directions & way.bit)
            out += (out.empty() ? "" : ", ") + std::string(way.name);
    return out;
}

void place_step(unsigned direction, int &dx, int &dy)
{
    dx = dy = 0;
    for (const PlaceDirection &way : place_directions)
        if (way.bit == direction) {
            dx = way.dx;
            dy = way.dy;
        }
}

// ---------------------------------------------------------------- the message

bool place_message_mark(char c) { return c != '\0' && std::strchr(" -'.,!?", c) != nullptr; }

std::string place_message_letters(const std::string &message)
{
    std::string out;
    for (char c : message)
        if (!place_message_mark(c))
            out += c;
    return out;
}

bool place_grid_letter(unsigned char c, int charset)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0x80 && charset_byte(charset, cp437_to_unicode(c)) == c);
}

Status place_check_message(const std::string &message, int charset)
{
    for (char letter2 : message) {
        const unsigned char c = static_cast<unsigned char>(letter2);
        if (!place_grid_letter(c, charset) && !place_message_mark(letter2))
            return Status::fail("the message holds " + status_quoted(cp437_to_utf8(c)) +
                                ", which a grid cannot spell: only capitals and digits of the "
                                "character set, blanks and the marks - ' . , ! ? can be");
    }
    if (place_message_letters(message).empty())
        return Status::fail("the message has no letter");
    // Each word of it, and all of its letters together, against the lists.
    std::vector<std::string> words(1);
    for (char c : message) {
        if (place_message_mark(c)) {
            words.emplace_back();
            continue;
        }
        const std::string folded = rude_fold(cp437_to_unicode(static_cast<unsigned char>(c)));
        words.back() += folded.empty() ? std::string(1, c) : folded;
    }
    std::string all;
    for (const std::string &item : words)
        all += item;
    words.push_back(all);
    for (const char *lang : {"en", rude_language(charset)}) {
        const std::vector<std::string> &rude = rude_words(lang);
        for (const std::string &item : words)
            if (!item.empty() && std::binary_search(rude.begin(), rude.end(), item))
                return Status::fail("the message holds " + status_quoted(item) +
                                    ", a word of the obscenity list: it cannot be hidden in a "
                                    "puzzle");
    }
    return Status();
}

// ---------------------------------------------------------------- placing

bool place_once(Puzzle &p, const PlaceOptions &o) { return place_words(p, o, CROSS_DENSE); }

const PlaceRounds &place_rounds() { return place_last; }

void place_marks(Puzzle &p)
{
    std::fill(p.ends.begin(), p.ends.end(), 0);
    std::fill(p.sides.begin(), p.sides.end(), 0);
    for (const PuzzleWord &word : p.words) {
        bool forwards;
        const int line = place_line(word.dx, word.dy, forwards);
        const int len = word.length();
        if (!word.in_grid() || line < 0 || len == 0)
            continue;
        const int x0 = forwards ? word.x : word.x + (len - 1) * word.dx;
        const int y0 = forwards ? word.y : word.y + (len - 1) * word.dy;
        const std::uint8_t first = static_cast<std::uint8_t>(0x01u << line);
        const std::uint8_t last = static_cast<std::uint8_t>(0x10u << line);
        for (int k = 0; k < len; ++k) {
            const int x = x0 + k * LINE_DX[line], y = y0 + k * LINE_DY[line];
            if (!p.inside(x, y))
                break;
            const std::size_t at = p.at(x, y);
            if (k == 0)
                p.ends[at] |= first;
            if (k == len - 1)
                p.ends[at] |= last;
            if (k != 0 && k != len - 1) {
                p.sides[at] |= first;
                if (line > 0 && p.inside(x, y + 1))
                    p.sides[p.at(x, y + 1)] |= last;
            }
        }
    }
}

Status place_make(const std::vector<std::string> &shown, const PlaceOptions &o, Puzzle &out)
{
    place_last = PlaceRounds{};
    if (shown.empty())
        return Status::fail("there are no words to place");
    if (shown.size() > static_cast<std::size_t>(MAX_WORDS))
        return Status::fail("a puzzle holds at most " + std::to_string(MAX_WORDS) + " words, not " +
                            std::to_string(shown.size()));
    if ((o.directions & PLACE_LEVEL_3) == 0)
        return Status::fail("no direction is allowed");
    Puzzle p = out;
    p.words.clear();
    int letters = 0;
    const PuzzleWord *longest = nullptr;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        PuzzleWord item;
        item.shown = shown[k];
        item.placed = puzzle_placed_form(item.shown);
        if (item.placed.empty())
            return Status::fail("word " + std::to_string(k + 1) + " has no letter");
        letters += item.length();
        p.words.push_back(std::move(item));
    }
    for (const PuzzleWord &item : p.words)
        if (!longest || item.length() > longest->length())
            longest = &item;
    const std::string message = place_message_letters(o.message);
    if (!o.message.empty())
        if (Status s = place_check_message(o.message, p.settings.char_set); !s)
            return s;
    const auto too_long = [&](int cols, int rows, int run) {
        return Status::fail(place_shown(longest->shown) + " has " +
                            std::to_string(longest->length()) + " letters; " +
                            place_grid_text(o, cols, rows) + " holds at most " +
                            std::to_string(run) + " in these directions");
    };

    // The sizes to try: the one given, or from it (or from the words'
    // letters) upwards, one column at a time, at the proportions of the
    // size given or of the shape.
    int cols = o.cols, rows = o.rows;
    if (o.fixed || cols > 0) {
        if (cols < 1 || rows < 1 || cols > PLACE_MAX_SIDE || rows > PLACE_MAX_SIDE)
            return Status::fail("the size " + place_size_text(cols, rows) + " is not one from 1 " +
                                "\u00d7 1 to " + place_size_text(PLACE_MAX_SIDE, PLACE_MAX_SIDE));
    }
    const double aspect = cols > 0 ? static_cast<double>(rows) / cols : o.shape.aspect;
    const auto rows_for = [&](int c) {
        return std::clamp(static_cast<int>(std::lround(c * aspect)), 1, PLACE_MAX_SIDE);
    };
    // The share of its box the shape takes, and the fewest cells a size
    // must have to be worth trying: the letters packed as densely as they
    // can be, and the message's letters in cells of their own.
    const double share = o.fixed ? 1.0 : place_fill_share(o.shape);
    const double least =
        letters / (o.crossing ? DENSEST : 1.0) + static_cast<double>(message.size());
    if (!o.fixed && cols == 0) {
        // A grid of about one cell a letter crossing, more without.
        const double need =
            letters * (o.crossing ? 0.9 : 1.15) + static_cast<double>(message.size());
        cols = static_cast<int>(std::ceil(std::sqrt(need / (share * aspect))));
        if (o.shape.natural_cols > 0 && o.shape.natural_cols <= PLACE_MAX_SIDE &&
            o.shape.natural_rows <= PLACE_MAX_SIDE) {
            // A picture of cells is drawn as it is while the words fit.
            cols = o.shape.natural_cols;
        } else if (o.shape.builtin >= 0) {
            cols = std::max(cols, SHAPE_LEAST_COLS);
        }
        cols = std::clamp(cols, 1, PLACE_MAX_SIDE);
    }

    // The puzzle kept at a size: the first placement, or, for a message,
    // the one that leaves fewest spare cells to take out of the shape.
    PlaceMiss miss = PlaceMiss::WORDS;
    int miss_free = 0, tried_cols = cols, tried_rows = rows, best_spare = -1;
    Puzzle best;
    // With a message: the placements that held it but crossed to spell
    // what they should not, and the crossings the kept one is judged by.
    int crossed_held = 0, best_against = 0;
    // Without one: the larger sizes tried since the rounds of a size left
    // the words crossing (-1: none has), the best of them in best.
    int crossing_sizes = -1;
    for (; cols <= PLACE_MAX_SIDE && best_spare < 0 && crossing_sizes <= PLACE_CROSSING_SIZES;
         ++cols, crossing_sizes += crossing_sizes >= 0) {
        if (!o.fixed)
            rows = o.shape.natural_cols == cols ? o.shape.natural_rows : rows_for(cols);
        // Sizes far too small are passed over before they are drawn.
        if (!o.fixed && cols < PLACE_MAX_SIDE && share * cols * rows < 0.85 * least)
            continue;
        // A grown shape loses the edges its drawing leaves empty.
        const ShapeMask drawn = shape_mask(o.shape, cols, rows);
        const ShapeMask mask = o.fixed ? drawn : place_cropped(drawn);
        tried_cols = mask.cols;
        tried_rows = mask.rows;
        const int run = place_longest_run(mask, o.directions);
        if (run < longest->length()) {
            if (o.fixed || cols == PLACE_MAX_SIDE)
                return too_long(mask.cols, mask.rows, run);
            continue;
        }
        if (!o.fixed && cols < PLACE_MAX_SIDE && mask.count() < least)
            continue;
        int tries = o.fixed ? FIXED_ATTEMPTS : GROWN_ATTEMPTS;
        for (int t = 0; t < tries; ++t) {
            place_grid(p, mask);
            const int cross = message.empty() ? CROSS_DENSE : MESSAGE_CROSS[t % 3];
            if (!place_words(p, o, cross))
                continue;
            if (message.empty()) {
                // The rounds; where they leave the words crossing, a grid
                // one column larger gives them room, a few times at most.
                Puzzle kept;
                const PlaceRounds r = place_check_rounds(p, o, cross, kept);
                place_last.rounds += r.rounds;
                if (crossing_sizes < 0 || r.kept.count() < place_last.kept.count()) {
                    best = std::move(kept);
                    place_last.kept = r.kept;
                }
                if (r.clean() || o.fixed || o.rounds <= 1)
                    best_spare = 0;
                else if (crossing_sizes < 0)
                    crossing_sizes = 0;
                break;
            }
            const int free = place_free_cells(p);
            if (free < static_cast<int>(message.size())) {
                miss = std::max(miss, PlaceMiss::MESSAGE);
                miss_free = std::max(miss_free, free);
                continue;
            }
            // The fill cannot mend the message's letters: a message that,
            // with its neighbours, spells a listed word again or a rude
            // word is placed again.
            Puzzle q = p;
            const int spare = free - static_cast<int>(message.size());
            place_take_spare(q, spare);
            place_write_message(q, message);
            const FillFindings f = fill_findings(q);
            if (f.filler_answers || f.filler_rude) {
                miss = PlaceMiss::SPELLS;
                continue;
            }
            // Fewest crossings, then fewest spare cells: with no crossing
            // anywhere (or with one round only), the one that leaves fewest.
            const FillCrossings crossed = fill_crossings(p);
            const int against = o.rounds > 1 ? crossed.count() : 0;
            crossed_held += against > 0;
            if (best_spare < 0 || against < best_against ||
                (against == best_against && spare < best_spare)) {
                best = std::move(q);
                best_spare = spare;
                best_against = against;
                place_last.kept = crossed;
            }
            if ((best_spare == 0 && best_against == 0) || crossed_held >= o.rounds)
                break;
            tries = std::min(tries, t + 1 + MESSAGE_CHOICES);
        }
        if (o.fixed)
            break;
    }
    if (crossing_sizes >= 0)
        best_spare = 0; // the best of the sizes tried
    if (best_spare < 0) {
        const std::string where =
            place_grid_text(o, tried_cols, tried_rows) + (o.fixed ? "" : ", the largest there is");
        if (miss == PlaceMiss::MESSAGE)
            return Status::fail("the message has " + std::to_string(message.size()) +
                                " letters, but the words leave at most " +
                                std::to_string(miss_free) + " cells free in " + where);
        if (miss == PlaceMiss::SPELLS)
            return Status::fail("the message's letters spell a listed word again or a rude word "
                                "in every placement tried in " +
                                where + ": try another message or seed");
        return Status::fail("the " + std::to_string(p.words.size()) + " words (" +
                            std::to_string(letters) + " letters) do not fit in " + where +
                            " in these directions" +
                            (o.fixed ? ": choose a larger size, more directions or crossing" : ""));
    }
    // A message's rounds: the placements passed over for their crossings,
    // and the one kept.
    if (!message.empty())
        place_last.rounds = 1 + crossed_held - (best_against > 0);
    p = std::move(best);
    if (!o.fixed)
        place_crop(p);

    place_marks(p);
    p.message = o.message;
    fill_puzzle(p);
    if (p.settings.sort_flag)
        std::stable_sort(
            p.words.begin(), p.words.end(),
            [](const PuzzleWord &a, const PuzzleWord &b) { return a.shown < b.shown; });
    out = std::move(p);
    return Status();
}
