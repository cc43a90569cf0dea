// The puzzle in memory as the worksheet draws it: the letters of the
// assembled grid, which of them are filler, the printed list, and where
// each word lies, read back from the grid's end and inner-letter marks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "state/state.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

using namespace state;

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

// Every run the marks allow: from each first-letter mark of a direction, to
// each last-letter mark of that direction reached through inner letters.
std::vector<Segment> worksheet_segments()
{
    std::vector<Segment> out;
    for (int d = 0; d < 4; ++d) {
        const i16 first = static_cast<i16>(0x01 << d), last = static_cast<i16>(0x10 << d);
        const i16 inner = static_cast<i16>(0x01 << d);
        for (int y = 1; y <= vt; ++y)
            for (int x = 1; x <= hr; ++x) {
                if (!(ends[x][y] & first) || !plot[x][y])
                    continue;
                std::string letters;
                for (int k = 0;; ++k) {
                    const int cx = x + k * STEP_X[d], cy = y + k * STEP_Y[d];
                    if (cx < 1 || cx > hr || cy < 1 || cy > vt || !plot[cx][cy])
                        break;
                    letters += static_cast<char>(plot[cx][cy]);
                    if (ends[cx][cy] & last)
                        out.push_back(Segment{x, y, d, k + 1, letters});
                    if (!(sides[cx][cy] & inner) && k > 0)
                        break;
                }
            }
    }
    return out;
}

// The marks a set of segments leaves in the grid: one byte of end marks
// and one of inner-letter marks per cell.
struct Marks {
    std::vector<unsigned char> e, s;
    Marks() : e(GRID_X * GRID_Y, 0), s(GRID_X * GRID_Y, 0) {}
    void add(const Segment &g)
    {
        for (int k = 0; k < g.len; ++k) {
            const int at = (g.x + k * STEP_X[g.dir]) * GRID_Y + g.y + k * STEP_Y[g.dir];
            if (k == 0)
                e[at] |= static_cast<unsigned char>(0x01 << g.dir);
            if (k == g.len - 1)
                e[at] |= static_cast<unsigned char>(0x10 << g.dir);
            if (k != 0 && k != g.len - 1)
                s[at] |= static_cast<unsigned char>(0x01 << g.dir);
        }
    }
};

// True when the marks of the chosen segments are exactly the grid's.
bool worksheet_marks_agree(const std::vector<const Segment *> &chosen)
{
    Marks m;
    for (const Segment *g : chosen)
        if (g)
            m.add(*g);
    for (int x = 1; x <= hr; ++x)
        for (int y = 1; y <= vt; ++y) {
            const int at = x * GRID_Y + y;
            if (m.e[at] != (ends[x][y] & 0xFF) || m.s[at] != (sides[x][y] & 0x0F))
                return false;
        }
    return true;
}

// Choosing one segment for each word, so that together they make exactly
// the grid's marks: the word with the fewest choices first, segments no
// other word took before shared ones, within a budget of steps.
class Matcher
{
  public:
    Matcher(std::vector<std::vector<const Segment *>> options) : options_(std::move(options))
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
            return leaves_ <= LEAVES && worksheet_marks_agree(chosen_);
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
    std::vector<std::vector<const Segment *>> options_;
    std::vector<std::size_t> order_;
    std::vector<const Segment *> chosen_;
    long steps_ = 0, leaves_ = 0;
};

// A word of the list as it is placed: without its blanks and hyphens.
std::string worksheet_placed_form(const char *shown)
{
    std::string out;
    for (const char *p = shown; *p; ++p)
        if (*p != ' ' && *p != '-')
            out += *p;
    return out;
}

std::string worksheet_reversed(std::string s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

} // namespace

// ---------------------------------------------------------------- capture

// Reads the puzzle of the state: the grid's letters (filler from the
// assembled lines), the list in printed order, and for every word the run
// of cells the marks give it.  A word that also reads elsewhere by chance
// carries no marks there, so only its placed run is taken.
WorksheetPuzzle worksheet_capture()
{
    WorksheetPuzzle p;
    p.title = cp437_string_to_utf8(nam);
    p.cols = std::clamp<int>(hr, 0, MAX_COLS);
    p.rows = std::clamp<int>(vt, 0, MAX_ROWS);
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            unsigned char c = plot[x][y];
            const bool filler = c == 0;
            if (filler) {
                const std::size_t at = 3 * static_cast<std::size_t>(x - 1);
                c = at < std::strlen(pln[y]) ? static_cast<unsigned char>(pln[y][at]) : ' ';
            }
            p.letters.push_back(cp437_to_unicode(c));
            p.filler.push_back(filler);
        }
    const int words = std::clamp<int>(i, 0, MAX_WORDS);
    std::vector<std::string> shown;
    for (int k = 1; k <= words; ++k) {
        p.list.push_back(cp437_string_to_utf8(wd[k]));
        shown.push_back(worksheet_placed_form(wd[k]));
    }

    // The placed words (w), each with the runs that spell it either way.
    const std::vector<Segment> segments = worksheet_segments();
    std::vector<std::vector<const Segment *>> options(words);
    for (int k = 0; k < words; ++k) {
        const std::string word = w[k + 1], back = worksheet_reversed(word);
        for (const Segment &g : segments)
            if (!word.empty() && (g.letters == word || g.letters == back))
                options[k].push_back(&g);
    }
    const std::vector<const Segment *> chosen = Matcher(std::move(options)).solve();

    // Each placed word to its entry of the list, and its first cell to the
    // cell of the word's first letter as listed.
    std::vector<bool> listed(words, false);
    for (int k = 0; k < words; ++k) {
        const Segment *g = chosen[k];
        if (!g)
            continue;
        const std::string back = worksheet_reversed(g->letters);
        int entry = -1;
        for (int pass = 0; pass < 2 && entry < 0; ++pass)
            for (int m = 0; m < words && entry < 0; ++m)
                if (!listed[m] && (shown[m] == (pass == 0 ? g->letters : back)))
                    entry = m;
        WorksheetPlacement at;
        const int lx = g->x + (g->len - 1) * STEP_X[g->dir];
        const int ly = g->y + (g->len - 1) * STEP_Y[g->dir];
        const bool backwards = entry >= 0 && shown[entry] != g->letters;
        at.x1 = backwards ? lx : g->x;
        at.y1 = backwards ? ly : g->y;
        at.x2 = backwards ? g->x : lx;
        at.y2 = backwards ? g->y : ly;
        at.word = entry;
        if (entry >= 0)
            listed[entry] = true;
        p.placements.push_back(at);
    }
    std::stable_sort(p.placements.begin(), p.placements.end(),
                     [](const WorksheetPlacement &a, const WorksheetPlacement &b) {
                         return static_cast<unsigned>(a.word) < static_cast<unsigned>(b.word);
                     });
    return p;
}

// ---------------------------------------------------------------- file name

std::string worksheet_file_stem(const std::string &title)
{
    constexpr std::size_t LONGEST = 60;
    std::string out;
    bool dash = false;
    for (char32_t c : worksheet_chars(title)) {
        if (c >= U'A' && c <= U'Z')
            c += 0x20;
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c += 0x20; // the Latin-1 capitals of the foreign letters
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
                            (c >= 0xDF && c <= 0xFF && c != 0xF7);
        if (!letter) {
            dash = !out.empty();
            continue;
        }
        std::string piece = dash ? "-" : "";
        utf8_append(piece, c);
        if (out.size() + piece.size() > LONGEST)
            break;
        out += piece;
        dash = false;
    }
    return out.empty() ? "puzzle" : out;
}
