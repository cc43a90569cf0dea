// The puzzle as a value, and its conversion from and to the puzzle state.
// The words' places are read back from the grid's end and inner-letter
// marks, the only record the state keeps of them.
#include "engine/puzzle.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/console.h"
#include "state/state.h"

namespace
{

// ---------------------------------------------------------------- segments

// The first cell and the step of direction code 0..3, as placement writes
// them: left to right, top to bottom, down-right, and down-left from the
// top-right cell.
constexpr int STEP_X[4] = {1, 0, 1, -1};
constexpr int STEP_Y[4] = {0, 1, 1, 1};

// A run of cells from a first-letter mark to a last-letter mark of one
// direction, through inner-letter marks of that direction.
struct Segment {
    int x, y, dir, len;
    std::string letters; // the cells' letter bytes, first cell first
};

// Every run the marks of p allow: from each first-letter mark of a
// direction, to each last-letter mark of that direction reached through
// inner letters.
std::vector<Segment> puzzle_segments(const Puzzle &p)
{
    std::vector<Segment> out;
    for (int d = 0; d < 4; ++d) {
        const unsigned first = 0x01u << d, last = 0x10u << d, inner = 0x01u << d;
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                if (!(p.ends[p.at(x, y)] & first) || p.is_filler(x, y))
                    continue;
                std::string letters;
                for (int k = 0;; ++k) {
                    const int cx = x + k * STEP_X[d], cy = y + k * STEP_Y[d];
                    if (!p.inside(cx, cy) || p.is_filler(cx, cy))
                        break;
                    letters += static_cast<char>(p.letter(cx, cy));
                    if (p.ends[p.at(cx, cy)] & last)
                        out.push_back(Segment{x, y, d, k + 1, letters});
                    if (!(p.sides[p.at(cx, cy)] & inner) && k > 0)
                        break;
                }
            }
    }
    return out;
}

// True when the marks of the chosen segments are exactly the grid's.
bool puzzle_marks_agree(const Puzzle &p, const std::vector<const Segment *> &chosen)
{
    const std::size_t cells = static_cast<std::size_t>(p.cols) * static_cast<std::size_t>(p.rows);
    std::vector<unsigned char> e(cells, 0), s(cells, 0);
    for (const Segment *g : chosen) {
        if (!g)
            continue;
        for (int k = 0; k < g->len; ++k) {
            const std::size_t at = p.at(g->x + k * STEP_X[g->dir], g->y + k * STEP_Y[g->dir]);
            if (k == 0)
                e[at] |= static_cast<unsigned char>(0x01 << g->dir);
            if (k == g->len - 1)
                e[at] |= static_cast<unsigned char>(0x10 << g->dir);
            if (k != 0 && k != g->len - 1)
                s[at] |= static_cast<unsigned char>(0x01 << g->dir);
        }
    }
    for (std::size_t at = 0; at < cells; ++at)
        if (e[at] != p.ends[at] || s[at] != (p.sides[at] & 0x0F))
            return false;
    return true;
}

// Choosing one segment for each word, so that together they make exactly
// the grid's marks: the word with the fewest choices first, segments no
// other word took before shared ones, within a budget of steps.
class Matcher
{
  public:
    Matcher(const Puzzle &p, std::vector<std::vector<const Segment *>> options)
        : puzzle_(p), options_(std::move(options))
    {
        order_.resize(options_.size());
        for (std::size_t k = 0; k < order_.size(); ++k)
            order_[k] = k;
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return options_[a].size() < options_[b].size();
        });
        chosen_.assign(options_.size(), nullptr);
    }

    // The choice, one entry per word (null where a word has no segment);
    // when no choice matches the marks, each word in turn takes its first
    // segment that no word took before it, so that two words that spell
    // each other backwards are not both put in one place.
    std::vector<const Segment *> solve()
    {
        if (search(0))
            return chosen_;
        chosen_.assign(options_.size(), nullptr);
        for (std::size_t word : order_) {
            for (const Segment *g : options_[word])
                if (std::find(chosen_.begin(), chosen_.end(), g) == chosen_.end()) {
                    chosen_[word] = g;
                    break;
                }
            if (!chosen_[word] && !options_[word].empty())
                chosen_[word] = options_[word][0];
        }
        return chosen_;
    }

  private:
    bool search(std::size_t at)
    {
        if (++steps_ > BUDGET)
            return false;
        if (at == order_.size()) {
            // Each full choice costs a pass over the grid: few are tried.
            if (++leaves_ > LEAVES)
                steps_ = BUDGET + 1;
            return leaves_ <= LEAVES && puzzle_marks_agree(puzzle_, chosen_);
        }
        const std::size_t word = order_[at];
        if (options_[word].empty())
            return search(at + 1);
        for (int shared = 0; shared < 2; ++shared)
            for (const Segment *g : options_[word]) {
                bool taken = std::find(chosen_.begin(), chosen_.end(), g) != chosen_.end();
                if (taken != (shared == 1))
                    continue;
                chosen_[word] = g;
                if (search(at + 1))
                    return true;
                chosen_[word] = nullptr;
                if (steps_ > BUDGET)
                    return false;
            }
        return false;
    }

    static constexpr long BUDGET = 200000, LEAVES = 500;
    const Puzzle &puzzle_;
    std::vector<std::vector<const Segment *>> options_;
    std::vector<std::size_t> order_;
    std::vector<const Segment *> chosen_;
    long steps_ = 0, leaves_ = 0;
};

std::string puzzle_reversed(std::string s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

// Gives every word of p its place: the placement forms of the state's w
// (in the order placement left them, some turned round), each matched to
// the runs its marks allow, then to the list entry it spells.  A word that
// also reads elsewhere by chance carries no marks there, so only its
// placed run is taken.
void puzzle_find_places(Puzzle &p)
{
    using state::w;
    const int count = static_cast<int>(p.words.size());
    const std::vector<Segment> segments = puzzle_segments(p);
    std::vector<std::vector<const Segment *>> options(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const std::string word = w[k + 1], back = puzzle_reversed(word);
        for (const Segment &g : segments)
            if (!word.empty() && (g.letters == word || g.letters == back))
                options[static_cast<std::size_t>(k)].push_back(&g);
    }
    const std::vector<const Segment *> chosen = Matcher(p, std::move(options)).solve();

    std::vector<bool> listed(p.words.size(), false);
    for (const Segment *g : chosen) {
        if (!g)
            continue;
        const std::string back = puzzle_reversed(g->letters);
        int entry = -1;
        for (int pass = 0; pass < 2 && entry < 0; ++pass)
            for (std::size_t m = 0; m < p.words.size() && entry < 0; ++m)
                if (!listed[m] && p.words[m].placed == (pass == 0 ? g->letters : back))
                    entry = static_cast<int>(m);
        if (entry < 0)
            continue;
        listed[static_cast<std::size_t>(entry)] = true;
        PuzzleWord &word = p.words[static_cast<std::size_t>(entry)];
        const bool backwards = word.placed != g->letters;
        const int lx = g->x + (g->len - 1) * STEP_X[g->dir];
        const int ly = g->y + (g->len - 1) * STEP_Y[g->dir];
        word.x = backwards ? lx : g->x;
        word.y = backwards ? ly : g->y;
        word.dx = backwards ? -STEP_X[g->dir] : STEP_X[g->dir];
        word.dy = backwards ? -STEP_Y[g->dir] : STEP_Y[g->dir];
    }
}

// True when word lies at (x, y) with step (dx, dy) as the grid keeps it:
// its letters there, and the first and last marks of its line at the ends
// of the run read forwards.
bool puzzle_place_holds(const Puzzle &p, const PuzzleWord &word, int x, int y, int dx, int dy)
{
    const int len = word.length();
    if (len == 0 || (dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return false;
    for (int k = 0; k < len; ++k) {
        const int cx = x + k * dx, cy = y + k * dy;
        if (!p.in_mask(cx, cy) || p.is_filler(cx, cy) ||
            p.letter(cx, cy) !=
                static_cast<unsigned char>(word.placed[static_cast<std::size_t>(k)]))
            return false;
    }
    // The line's direction code, and the run's first cell read forwards.
    const bool back = dy < 0 || (dy == 0 && dx < 0);
    const int fx = back ? -dx : dx, fy = back ? -dy : dy;
    int code = -1;
    for (int c = 0; c < 4; ++c)
        if (STEP_X[c] == fx && STEP_Y[c] == fy)
            code = c;
    const int x0 = back ? x + (len - 1) * dx : x, y0 = back ? y + (len - 1) * dy : y;
    const int x1 = x0 + (len - 1) * fx, y1 = y0 + (len - 1) * fy;
    return code >= 0 && (p.ends[p.at(x0, y0)] & (0x01 << code)) &&
           (p.ends[p.at(x1, y1)] & (0x10 << code));
}

// The places the state keeps (word_at) where they still hold: a word read
// back from the marks alone cannot tell which way a palindrome runs.
void puzzle_known_places(Puzzle &p)
{
    using state::word_at;
    for (std::size_t k = 0; k < p.words.size() && k + 1 < WORD_ROWS; ++k) {
        const i16 *at = word_at[k + 1];
        PuzzleWord &word = p.words[k];
        if (at[0] > 0 && puzzle_place_holds(p, word, at[0], at[1], at[2], at[3])) {
            word.x = at[0];
            word.y = at[1];
            word.dx = at[2];
            word.dy = at[3];
        }
    }
}

} // namespace

// ---------------------------------------------------------------- the value

void Puzzle::resize(int c, int r)
{
    cols = c;
    rows = r;
    const std::size_t cells = static_cast<std::size_t>(c) * static_cast<std::size_t>(r);
    letters.assign(cells, 0);
    filler.assign(cells, true);
    ends.assign(cells, 0);
    sides.assign(cells, 0);
    mask.clear();
}

Status puzzle_check_grid(const Puzzle &p)
{
    const std::size_t cells = static_cast<std::size_t>(p.cols) * static_cast<std::size_t>(p.rows);
    if (p.letters.size() != cells || p.filler.size() != cells)
        return Status::fail("the grid's letters do not match its size");
    if (!p.mask.empty() && p.mask.size() != cells)
        return Status::fail("the grid's shape does not match its size");
    return Status();
}

std::string puzzle_leftover(const Puzzle &p)
{
    std::string out;
    for (std::size_t at = 0; at < p.letters.size(); ++at)
        if (p.filler[at] && p.in_mask_at(at))
            out += static_cast<char>(p.letters[at]);
    return out;
}

std::string puzzle_placed_form(const std::string &shown)
{
    std::string out;
    for (char c : shown)
        if (c != ' ' && c != '-')
            out += c;
    return out;
}

const char *puzzle_direction_name(int dx, int dy)
{
    static const char *const names[3][3] = {
        // dy = -1, 0, 1 for dx = -1, 0, 1
        {"up-left", "back", "down-left"},
        {"up", "", "down"},
        {"up-right", "across", "down-right"},
    };
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return "";
    return names[dx + 1][dy + 1];
}

// ---------------------------------------------------------------- from and to the state

Puzzle puzzle_grid_from_state()
{
    using namespace state;
    Puzzle p;
    p.title = nam;
    p.settings.difficulty = difficulty;
    p.settings.char_set = char_set;
    p.settings.printer = printer;
    p.settings.quality = quality;
    p.settings.sort_flag = sort_flag;
    p.settings.auto_list_flag = auto_list_flag;
    p.settings.spell_dic = spell_dic;
    p.settings.mouse_state = mouse_state;
    const int n_words = std::clamp<int>(i, 0, MAX_WORDS);
    for (int k = 1; k <= n_words; ++k) {
        PuzzleWord word;
        word.shown = wd[k];
        word.placed = puzzle_placed_form(word.shown);
        p.words.push_back(std::move(word));
    }
    p.resize(std::clamp<int>(hr, 0, MAX_COLS), std::clamp<int>(vt, 0, MAX_ROWS));
    if (masked)
        p.mask.assign(p.letters.size(), false);
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            const std::size_t at = p.at(x, y);
            p.letters[at] = plot[x][y];
            p.filler[at] = plot[x][y] == 0;
            p.ends[at] = static_cast<std::uint8_t>(ends[x][y]);
            p.sides[at] = static_cast<std::uint8_t>(sides[x][y]);
            if (masked)
                p.mask[at] = in_shape[x][y] != 0;
            // A cell outside the shape is blank, as the document has it.
            if (!p.in_mask(x, y))
                p.letters[at] = ' ';
        }
    p.message = hidden_msg;
    p.theme = puz_theme;
    p.seed = puz_seed;
    return p;
}

Puzzle puzzle_from_state()
{
    using state::pln;
    Puzzle p = puzzle_grid_from_state();
    for (int y = 1; y <= p.rows; ++y) {
        const std::size_t line = std::strlen(pln[y]);
        for (int x = 1; x <= p.cols; ++x) {
            const std::size_t at = 3 * static_cast<std::size_t>(x - 1);
            if (p.is_filler(x, y) && p.in_mask(x, y))
                p.letters[p.at(x, y)] = at < line ? static_cast<unsigned char>(pln[y][at]) : ' ';
        }
    }
    puzzle_find_places(p);
    puzzle_known_places(p);
    return p;
}

void puzzle_settings_to_state(const PuzzleSettings &s)
{
    using namespace state;
    difficulty = static_cast<i16>(s.difficulty);
    char_set = static_cast<i16>(s.char_set);
    printer = static_cast<i16>(s.printer);
    quality = static_cast<i16>(s.quality);
    sort_flag = static_cast<i16>(s.sort_flag);
    auto_list_flag = static_cast<i16>(s.auto_list_flag);
    spell_dic = static_cast<i16>(s.spell_dic);
    mouse_state = static_cast<i16>(s.mouse_state);
}

void puzzle_to_state(const Puzzle &p)
{
    using namespace state;
    std::memset(plot, 0, sizeof plot);
    std::memset(ends, 0, sizeof ends);
    std::memset(sides, 0, sizeof sides);
    std::memset(nam, 0, sizeof nam);
    std::memcpy(nam, p.title.data(), std::min<std::size_t>(p.title.size(), TEXT_LEN - 1));
    puzzle_settings_to_state(p.settings);

    const int n_words = std::min<int>(static_cast<int>(p.words.size()), MAX_WORDS);
    max1 = 0;
    for (int k = 1; k <= n_words; ++k) {
        const PuzzleWord &word = p.words[static_cast<std::size_t>(k - 1)];
        std::memset(wd[k], 0, TEXT_LEN);
        std::memset(w[k], 0, TEXT_LEN);
        std::memcpy(wd[k], word.shown.data(),
                    std::min<std::size_t>(word.shown.size(), TEXT_LEN - 1));
        std::memcpy(w[k], word.placed.data(),
                    std::min<std::size_t>(word.placed.size(), TEXT_LEN - 1));
        max1 = std::max(max1, static_cast<i16>(std::strlen(wd[k])));
    }
    i = static_cast<i16>(n_words);

    std::memset(word_at, 0, sizeof word_at);
    for (int k = 1; k <= n_words; ++k) {
        const PuzzleWord &word = p.words[static_cast<std::size_t>(k - 1)];
        if (!word.in_grid())
            continue;
        word_at[k][0] = static_cast<i16>(word.x);
        word_at[k][1] = static_cast<i16>(word.y);
        word_at[k][2] = static_cast<i16>(word.dx);
        word_at[k][3] = static_cast<i16>(word.dy);
    }

    hr = static_cast<i16>(std::clamp(p.cols, 0, MAX_COLS));
    vt = static_cast<i16>(std::clamp(p.rows, 0, MAX_ROWS));
    // A mask of every cell is no shape.
    masked = p.shaped() ? 1 : 0;
    std::memset(in_shape, 0, sizeof in_shape);
    std::memset(made_shape, 0, sizeof made_shape);
    bool drawn = true;
    for (int y = 1; y <= vt; ++y)
        for (int x = 1; x <= hr; ++x) {
            const std::size_t at = p.at(x, y);
            plot[x][y] = p.filler[at] ? 0 : p.letters[at];
            ends[x][y] = p.ends[at];
            sides[x][y] = p.sides[at];
            in_shape[x][y] = p.in_mask(x, y) ? 1 : 0;
            made_shape[x][y] = in_shape[x][y];
            drawn = drawn && p.letters[at] != 0;
        }
    std::memset(hidden_msg, 0, sizeof hidden_msg);
    std::memcpy(hidden_msg, p.message.data(),
                std::min<std::size_t>(p.message.size(), MESSAGE_LEN - 1));
    std::memset(puz_theme, 0, sizeof puz_theme);
    std::memcpy(puz_theme, p.theme.data(), std::min<std::size_t>(p.theme.size(), TEXT_LEN - 1));
    puz_seed = p.seed;
    if (drawn)
        puzzle_lines_to_state(p);
}

std::string puzzle_line(const Puzzle &p, int y)
{
    std::string line;
    for (int x = 1; x <= p.cols; ++x) {
        line += p.in_mask(x, y) ? static_cast<char>(p.letter(x, y)) : ' ';
        line += "  ";
    }
    return line;
}

void puzzle_lines_to_state(const Puzzle &p)
{
    using state::pln;
    const int rows = std::clamp(p.rows, 0, MAX_ROWS);
    for (int y = 1; y <= rows; ++y) {
        const std::string line = puzzle_line(p, y);
        const std::size_t n = std::min<std::size_t>(line.size(), 3 * MAX_COLS);
        std::memcpy(pln[y], line.data(), n);
        pln[y][n] = '\0';
    }
}

void puzzle_list_to_state(const std::vector<std::string> &shown)
{
    using namespace state;
    const int n = std::min<int>(static_cast<int>(shown.size()), MAX_WORDS);
    for (int k = 1; k <= n; ++k) {
        const std::string &word = shown[static_cast<std::size_t>(k - 1)];
        std::memset(wd[k], 0, TEXT_LEN);
        std::memcpy(wd[k], word.data(), std::min<std::size_t>(word.size(), TEXT_LEN - 1));
        std::memset(w[k], 0, TEXT_LEN);
        const std::string placed = puzzle_placed_form(wd[k]);
        std::memcpy(w[k], placed.data(), placed.size());
    }
    // One past the last word, as the end of word entry leaves it.  A full
    // list of 201 words has no row after it to clear.
    i = static_cast<i16>(n + 1);
    if (i < WORD_ROWS)
        w[i][0] = '\0';
}

namespace
{

// Why remake cannot place these words, known before it tries; empty when
// it can try.  Its grid starts from the letters' count and is at most 99
// rows of 25; and words 4 to 6 (longest first) must each take a direction
// no earlier word took.  A word of 25 letters or more never fits down-left
// (it needs a column more than the word is long), one of 26 or more fits
// only down: so the fourth of four such words is given a direction it can
// never fit in, however the grid grows.
std::string puzzle_fit_problem(const std::vector<std::string> &shown, bool child)
{
    std::vector<int> lengths;
    int letters = 0;
    for (const std::string &word : shown) {
        lengths.push_back(static_cast<int>(puzzle_placed_form(word).size()));
        letters += lengths.back();
    }
    std::sort(lengths.begin(), lengths.end(), std::greater<int>());
    if (lengths.empty())
        return "";
    int cols, rows;
    remake_start_size(letters, lengths[0], cols, rows);
    if (rows >= 100)
        return "the words have " + std::to_string(letters) +
               " letters: too many for the largest puzzle (25 columns, 99 rows); use fewer or "
               "shorter words";
    const int too_long = child ? 26 : 25;
    if (lengths.size() >= 4 && lengths[3] >= too_long)
        return child ? "four words of more than 25 letters do not fit in a child's puzzle: the "
                       "fourth longest must go across, where at most 25 letters fit; shorten "
                       "one of them"
                     : "four words of 25 letters or more do not fit: the fourth longest must go "
                       "down and to the left, where at most 24 letters fit; shorten one of "
                       "them";
    return "";
}

} // namespace

Status puzzle_make(const std::string &title, const PuzzleSettings &settings,
                   const std::vector<std::string> &shown, Puzzle &out)
{
    using namespace state;
    if (std::string why = puzzle_fit_problem(shown, settings.difficulty == 0); !why.empty())
        return Status::fail(why);
    puzzle_settings_to_state(settings);
    prev = 0;
    std::memset(nam, 0, sizeof nam);
    std::memcpy(nam, title.data(), std::min<std::size_t>(title.size(), TEXT_LEN - 1));
    puzzle_list_to_state(shown);
    try {
        remake();
    } catch (const ConsoleNoInput &) {
        prev = 0;
        return Status::fail("the words do not fit in the largest puzzle (25 columns, 99 rows): "
                            "use fewer or shorter words");
    }
    if (prev != 1)
        return Status::fail("the words do not fit in the largest puzzle");
    out = puzzle_from_state();
    return Status();
}
