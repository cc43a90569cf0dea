// The worksheet's page geometry: the paper, the sizes of the two forms,
// the page shared between the grid and its word list, the name and
// instruction lines, the grid cut into pieces at whole rows (and columns)
// where it cannot stand whole, the answer key's capsules, the book's
// contents and its keys packed onto pages, and the page footers.
#include "worksheet/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <paper.h>

#include "engine/place.h"
#include "platform/cp437.h"

namespace
{

// ---------------------------------------------------------------- fonts

constexpr const char *FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One face with its advances (in ems) looked up once per character.
struct Metrics {
    FT_Face face = nullptr;
    double ascent = 0.93, descent = 0.24; // DejaVu's own, when the file is missing
    std::unordered_map<char32_t, double> advance;

    double of(char32_t c)
    {
        auto found = advance.find(c);
        if (found != advance.end())
            return found->second;
        double a = 0.72; // a capital's width, when the font is missing
        if (face) {
            FT_Fixed units = 0;
            FT_UInt glyph = FT_Get_Char_Index(face, c);
            if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0)
                a = static_cast<double>(units) / face->units_per_EM;
        }
        advance[c] = a;
        return a;
    }
    double height(double size) const { return (ascent + descent) * size; }
};

Metrics &worksheet_metrics(bool bold)
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    static Metrics faces[2];
    static bool loaded[2] = {false, false};
    Metrics &m = faces[bold ? 1 : 0];
    if (!loaded[bold ? 1 : 0]) {
        loaded[bold ? 1 : 0] = true;
        if (library && FT_New_Face(library, bold ? FONT_BOLD : FONT_REGULAR, 0, &m.face) != 0)
            m.face = nullptr;
        if (m.face) {
            m.ascent = static_cast<double>(m.face->ascender) / m.face->units_per_EM;
            m.descent = -static_cast<double>(m.face->descender) / m.face->units_per_EM;
        }
    }
    return m;
}

// ---------------------------------------------------------------- forms

constexpr double MM = WORKSHEET_MM;

// The sizes of one form: text in points, cells in points.
struct Form {
    double title, heading, word, word_min, word_max, line, footer, number;
    double cell_min;         // a smaller grid is cut into pieces
    double cell_max;         // cells grow to this where the page allows
    double share_min;        // the list stays beside a grid whose cells keep this
    double letter;           // letter size as a part of the cell
    bool bold;               // letters in bold
    double key_min, key_max; // a book's key cells
};
constexpr Form STANDARD_FORM{18,     14,      12,     10,  14,    12,     9,     7,
                             5 * MM, 18 * MM, 8 * MM, 0.6, false, 5 * MM, 7 * MM};
constexpr Form LARGE_FORM{26,      20,      16,      16,  20,   16,      12,     10,
                          12 * MM, 20 * MM, 12 * MM, 0.6, true, 12 * MM, 14 * MM};

constexpr double GAP = 5 * MM;        // between title, grid, list, footer
constexpr double GAP_TIGHT = 3 * MM;  // the same on a page short of room
constexpr double HEADER_GAP = 3 * MM; // between the title, the name line and the instructions
constexpr double PAD = 1.5 * MM;      // between the cells and their frame
constexpr double RADIUS = 0.42;       // of a capsule, in cells
constexpr double LINE = 1.45;         // list line pitch, in sizes
constexpr double LINE_TIGHT = 1.3;    // the pitch of a list short of room
constexpr double LINE_MOST = 1.8;     // the pitch a roomy page spreads the list to
constexpr double TITLE_SMALLEST = 12; // titles and headings wrap rather than shrink below this
constexpr double CAPTION_SMALLEST = 8;
constexpr double TITLE_GAP_AFTER_LIST = 2 * MM;
constexpr double WRITING_ROOM = 7 * MM;   // above a line to write on
constexpr double LETTER_ROOM = 6 * MM;    // of one handwritten letter
constexpr double KEY_MIN_WIDTH = 40 * MM; // of a key's block, so that short captions do not shrink

const Form &worksheet_form(const WorksheetOptions &o)
{
    return o.form == WorksheetForm::LARGE ? LARGE_FORM : STANDARD_FORM;
}

// ---------------------------------------------------------------- text

// Text with its baseline starting at (x, y).
WorksheetText worksheet_text(const std::string &s, double x, double y, double size, bool bold,
                             WorksheetRole role)
{
    Metrics &m = worksheet_metrics(bold);
    WorksheetText t;
    t.text = s;
    t.x = x;
    t.y = y;
    t.size = size;
    t.bold = bold;
    t.width = worksheet_text_width(s, size, bold);
    t.ascent = m.ascent * size;
    t.descent = m.descent * size;
    t.role = role;
    return t;
}

// The largest size up to size at which text fits in width: text never
// leaves its room, however long (callers wrap before it gets small).
double worksheet_fit(const std::string &s, double size, bool bold, double width)
{
    const double needed = worksheet_text_width(s, size, bold);
    if (needed <= width || needed <= 0)
        return size;
    return size * width / needed * 0.999;
}

// A line centred between x0 and x1 whose top is at top; shrunk to fit.
WorksheetText worksheet_centred(const std::string &s, double x0, double x1, double top, double size,
                                bool bold, WorksheetRole role)
{
    size = worksheet_fit(s, size, bold, x1 - x0);
    WorksheetText t = worksheet_text(s, 0, 0, size, bold, role);
    t.x = x0 + (x1 - x0 - t.width) / 2;
    t.y = top + t.ascent;
    return t;
}

double worksheet_bottom(const WorksheetText &t) { return t.y + t.descent; }

double worksheet_bottom(const std::vector<WorksheetText> &lines, double top)
{
    return lines.empty() ? top : worksheet_bottom(lines.back());
}

// A one-line shrink below this part of the size wraps instead.
constexpr double WRAP_BELOW = 0.8;
constexpr double LEADING = 0.1; // between wrapped lines, in sizes

// Text centred between x0 and x1 under top: one line at size, or a little
// smaller; where one line would have to shrink below smallest (or below
// WRAP_BELOW of its size), up to most lines broken between words, each
// line as wide as the others as the words allow.
std::vector<WorksheetText> worksheet_lines(const std::string &s, double x0, double x1, double top,
                                           double size, bool bold, WorksheetRole role,
                                           double smallest, std::size_t most = 3)
{
    const double room = x1 - x0;
    const double wanted = std::max(smallest, WRAP_BELOW * size);
    const double one = worksheet_fit(s, size, bold, room);
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= s.size();) {
        const std::size_t next = std::min(s.find(' ', at), s.size());
        if (next > at)
            words.push_back(s.substr(at, next - at));
        at = next + 1;
    }
    if (one >= wanted || words.size() < 2)
        return {worksheet_centred(s, x0, x1, top, size, bold, role)};

    // Widths at size: of each word up to k, and of a blank.
    std::vector<double> upto{0};
    for (const std::string &word : words)
        upto.push_back(upto.back() + worksheet_text_width(word, size, bold));
    const double space = worksheet_text_width(" ", size, bold);
    auto span = [&](std::size_t from, std::size_t to) { // words from..to - 1
        return upto[to] - upto[from] + static_cast<double>(to - from - 1) * space;
    };
    const std::size_t n = words.size();
    std::vector<std::size_t> best_breaks;
    double best_size = one;
    for (std::size_t lines = 2; lines <= std::min({most, n, std::size_t{3}}); ++lines) {
        std::vector<std::size_t> breaks;
        double widest = 0;
        if (lines == 2) {
            for (std::size_t a = 1; a < n; ++a) {
                const double wide = std::max(span(0, a), span(a, n));
                if (breaks.empty() || wide < widest) {
                    breaks = {a};
                    widest = wide;
                }
            }
        } else {
            for (std::size_t a = 1; a + 1 < n; ++a)
                for (std::size_t b = a + 1; b < n; ++b) {
                    const double wide = std::max({span(0, a), span(a, b), span(b, n)});
                    if (breaks.empty() || wide < widest) {
                        breaks = {a, b};
                        widest = wide;
                    }
                }
        }
        const double fits = std::min(size, size * room / widest * 0.999);
        if (fits > best_size + 1e-9) {
            best_size = fits;
            best_breaks = breaks;
        }
        if (best_size >= wanted)
            break;
    }
    if (best_breaks.empty())
        return {worksheet_centred(s, x0, x1, top, size, bold, role)};
    best_breaks.push_back(n);
    std::vector<WorksheetText> out;
    std::size_t from = 0;
    for (std::size_t to : best_breaks) {
        std::string line;
        for (std::size_t k = from; k < to; ++k)
            line += (k > from ? " " : "") + words[k];
        const double below = out.empty() ? top : worksheet_bottom(out.back()) + LEADING * best_size;
        out.push_back(worksheet_centred(line, x0, x1, below, best_size, bold, role));
        from = to;
    }
    return out;
}

// ---------------------------------------------------------------- sheet

// A page: its sides, the margins' edges, and the footer's top.
struct Sheet {
    double width, height;
    double left, right, top, bottom;
    double footer_top;
};

Sheet worksheet_sheet(const WorksheetOptions &o, bool landscape)
{
    Sheet s;
    s.width = worksheet_paper_width(o.paper);
    s.height = worksheet_paper_height(o.paper);
    if (landscape)
        std::swap(s.width, s.height);
    s.left = s.top = WORKSHEET_MARGIN;
    s.right = s.width - WORKSHEET_MARGIN;
    s.bottom = s.height - WORKSHEET_MARGIN;
    s.footer_top = s.bottom - worksheet_metrics(false).height(worksheet_form(o).footer);
    return s;
}

// ---------------------------------------------------------------- the puzzle

// What the sheet draws of one puzzle, small enough that a book can keep a
// thousand of them until its contents page is known.
struct Source {
    std::string prefix;  // a book's "1A. ", else ""
    std::string title;   // UTF-8
    std::string list;    // the words as listed, UTF-8, each ended by '\n'
    std::string message; // UTF-8 capitals; empty: none
    int cols = 0, rows = 0;
    std::string letters; // code page 437, row by row from the top-left cell
    std::vector<bool> filler, mask;
    std::vector<bool> secret; // the cells that spell the message; empty: none
    std::vector<WorksheetPlacement> placements;
    std::string instructions; // "" when there is nothing to find

    std::size_t at(int x, int y) const
    {
        return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(x - 1);
    }
    // True for a cell of the puzzle: inside the grid and its shape.
    bool in_mask(int x, int y) const
    {
        return x >= 1 && x <= cols && y >= 1 && y <= rows && (mask.empty() || mask[at(x, y)]);
    }
};

// The cells whose letters spell the message: the leftover cells (of the
// shape, no word's) read row by row, each taken when it holds the next
// letter of the message, so that a puzzle whose leftovers spell more than
// the message tints only a spelling of it.
std::vector<bool> worksheet_secret(const Puzzle &p)
{
    const std::string wanted = place_message_letters(p.message);
    if (wanted.empty() || !puzzle_check_grid(p))
        return {};
    std::vector<bool> out(p.letters.size(), false);
    std::size_t next = 0;
    for (int y = 1; y <= p.rows && next < wanted.size(); ++y)
        for (int x = 1; x <= p.cols && next < wanted.size(); ++x)
            if (p.in_mask(x, y) && p.is_filler(x, y) &&
                p.letter(x, y) == static_cast<unsigned char>(wanted[next])) {
                out[p.at(x, y)] = true;
                ++next;
            }
    return out;
}

Source worksheet_source(const Puzzle &p, const std::string &prefix)
{
    Source s;
    s.prefix = prefix;
    s.title = worksheet_title_text(p);
    for (const std::string &word : worksheet_list_text(p))
        s.list += word + '\n';
    s.message = cp437_string_to_utf8(p.message.c_str());
    s.cols = p.cols;
    s.rows = p.rows;
    s.letters.assign(p.letters.begin(), p.letters.end());
    s.filler = p.filler;
    s.mask = p.mask;
    s.secret = worksheet_secret(p);
    s.placements = worksheet_placements(p);
    s.instructions = worksheet_instructions_text(p);
    return s;
}

std::vector<std::string> worksheet_source_list(const Source &s, bool lowercase)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < s.list.size();) {
        const std::size_t end = s.list.find('\n', at);
        std::string word = s.list.substr(at, end - at);
        out.push_back(lowercase ? worksheet_lower_text(word) : word);
        at = end + 1;
    }
    return out;
}

// ---------------------------------------------------------------- grid pieces

// How a grid is cut: cell size and the pieces' columns and rows.
struct Cut {
    double cell = 0;
    bool split = false;          // more than one piece: numbers at the edges
    std::vector<int> col_starts; // first column of each band, then cols + 1
    std::vector<int> row_starts;
    double gutter = 0; // room for row numbers (kept on both sides: centred)
    double strip = 0;  // room for column numbers, above

    int pieces() const
    {
        return static_cast<int>((col_starts.size() - 1) * (row_starts.size() - 1));
    }
};

Cut worksheet_whole(int cols, int rows, double cell)
{
    Cut c;
    c.cell = cell;
    c.col_starts = {1, cols + 1};
    c.row_starts = {1, rows + 1};
    return c;
}

// Band starts for n lines, at most per in a band, in bands as even as
// whole lines allow.
std::vector<int> worksheet_bands(int n, int per)
{
    per = std::max(1, per);
    const int bands = std::max(1, (n + per - 1) / per);
    std::vector<int> starts;
    for (int b = 0; b <= bands; ++b)
        starts.push_back(1 + static_cast<int>(static_cast<long long>(n) * b / bands));
    return starts;
}

// Cells as large as width and height allow within cell_min..cell_max; a
// grid that would need smaller cells is cut into pieces of whole rows (and
// whole columns where not even one row fits across).
Cut worksheet_cut(int cols, int rows, double width, double height, double cell_min, double cell_max,
                  double number)
{
    const double aw = width - 2 * PAD, ah = height - 2 * PAD;
    const double whole = std::min({cell_max, aw / cols, ah / rows});
    if (whole >= cell_min)
        return worksheet_whole(cols, rows, whole);
    Cut c;
    c.split = true;
    c.gutter = worksheet_text_width("99", number, false) + 2 * MM;
    const double bw = aw - 2 * c.gutter;
    const int across = std::max(1, static_cast<int>(std::floor(bw / cell_min + 1e-9)));
    c.col_starts = worksheet_bands(cols, across);
    int per_band = 1;
    for (std::size_t b = 1; b < c.col_starts.size(); ++b)
        per_band = std::max(per_band, c.col_starts[b] - c.col_starts[b - 1]);
    if (c.col_starts.size() > 2)
        c.strip = worksheet_metrics(false).height(number) + 1 * MM;
    const double bh = ah - c.strip;
    c.cell = std::min(cell_max, bw / per_band);
    if (rows * c.cell <= bh) {
        c.row_starts = {1, rows + 1};
        return c;
    }
    const int down = std::max(1, static_cast<int>(std::floor(bh / c.cell + 1e-9)));
    c.row_starts = worksheet_bands(rows, down);
    return c;
}

// The centres of a placement's first and last cells, for telling which
// capsules touch.
struct Run {
    double x1, y1, x2, y2; // cell centres, in cells
};

// Distance between two segments in the plane (in cells).
double worksheet_segment_distance(const Run &a, const Run &b)
{
    auto point = [](double px, double py, const Run &s) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = dx * dx + dy * dy;
        double t = len > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / len : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
    };
    auto cross = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double c1 = cross(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
    const double c2 = cross(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const double c3 = cross(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
    const double c4 = cross(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    if (((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) && ((c3 > 0 && c4 < 0) || (c3 < 0 && c4 > 0)))
        return 0;
    return std::min(
        {point(a.x1, a.y1, b), point(a.x2, a.y2, b), point(b.x1, b.y1, a), point(b.x2, b.y2, a)});
}

// A tint for each placement, different from the tints of the capsules it
// touches where four tints allow.
std::vector<int> worksheet_tints(const std::vector<WorksheetPlacement> &placements)
{
    std::vector<Run> runs;
    for (const WorksheetPlacement &at : placements)
        runs.push_back(Run{double(at.x1), double(at.y1), double(at.x2), double(at.y2)});
    std::vector<int> tints(runs.size(), 0);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (placements[k].x1 == 0)
            continue;
        int near[WORKSHEET_TINTS] = {};
        for (std::size_t e = 0; e < k; ++e) {
            if (placements[e].x1 == 0)
                continue;
            // Bounding boxes first: most pairs are far apart.
            const Run &a = runs[k], &b = runs[e];
            if (std::max(a.x1, a.x2) + 1 < std::min(b.x1, b.x2) ||
                std::max(b.x1, b.x2) + 1 < std::min(a.x1, a.x2) ||
                std::max(a.y1, a.y2) + 1 < std::min(b.y1, b.y2) ||
                std::max(b.y1, b.y2) + 1 < std::min(a.y1, a.y2))
                continue;
            if (worksheet_segment_distance(a, b) < 2 * RADIUS + 0.05)
                ++near[tints[e]];
        }
        int best = static_cast<int>(k % WORKSHEET_TINTS);
        for (int t = 0; t < WORKSHEET_TINTS; ++t) {
            const int c = (static_cast<int>(k) + t) % WORKSHEET_TINTS;
            if (near[c] < near[best])
                best = c;
        }
        tints[k] = best;
    }
    return tints;
}

// True when placement at has a cell in the piece.
bool worksheet_in_piece(const WorksheetPlacement &at, const WorksheetGrid &g)
{
    const int n = std::max(std::abs(at.x2 - at.x1), std::abs(at.y2 - at.y1));
    const int sx = (at.x2 > at.x1) - (at.x2 < at.x1), sy = (at.y2 > at.y1) - (at.y2 < at.y1);
    for (int k = 0; k <= n; ++k) {
        const int x = at.x1 + k * sx, y = at.y1 + k * sy;
        if (x >= g.col0 && x <= g.col1 && y >= g.row0 && y <= g.row1)
            return true;
    }
    return false;
}

// How the letters of a grid are printed.
struct Lettering {
    double part; // of the cell
    bool bold;   // large print
    bool lower;  // small letters
};

// The outline of the shape's cells in piece g: every edge between a cell
// the piece draws and one it does not, joined into runs along each line
// of cell edges, a run cut where the cell beyond is the shape's but in
// another piece.
void worksheet_outline(const Source &p, WorksheetGrid &g)
{
    const auto drawn = [&](int col, int row) {
        return col >= g.col0 && col <= g.col1 && row >= g.row0 && row <= g.row1 &&
               p.in_mask(col, row);
    };
    enum Edge { NONE, SOLID, CUT };
    const auto edge = [&](int col_a, int row_a, int col_b, int row_b) {
        const bool a = drawn(col_a, row_a), b = drawn(col_b, row_b);
        if (a == b)
            return NONE;
        return (a ? p.in_mask(col_b, row_b) : p.in_mask(col_a, row_a)) ? CUT : SOLID;
    };
    const auto at_x = [&](int col) { return g.x + (col - g.col0) * g.cell; };
    const auto at_y = [&](int row) { return g.y + (row - g.row0) * g.cell; };
    // Across, the line over each row from the piece's top to under its
    // last row; then down, the line left of each column.
    for (bool down : {false, true}) {
        const int last_line = (down ? g.col1 : g.row1) + 1;
        const int first = down ? g.row0 : g.col0, end = (down ? g.row1 : g.col1) + 1;
        for (int k = down ? g.col0 : g.row0; k <= last_line; ++k) {
            Edge run = NONE;
            int from = 0;
            for (int t = first; t <= end; ++t) {
                Edge e = NONE;
                if (t < end)
                    e = down ? edge(k - 1, t, k, t) : edge(t, k - 1, t, k);
                if (e == run)
                    continue;
                if (run != NONE)
                    g.outline.push_back(
                        down ? WorksheetSegment{at_x(k), at_y(from), at_x(k), at_y(t), run == CUT}
                             : WorksheetSegment{at_x(from), at_y(k), at_x(t), at_y(k), run == CUT});
                run = e;
                from = t;
            }
        }
    }
}

// One piece of the grid with its top-left cell corner at (x, y): a cell
// for each cell of the puzzle's shape in it with the shape's outline, and
// on the key the capsules of the words that run through it and the
// message's cells marked.
WorksheetGrid worksheet_piece(const Source &p, const Cut &c, int band_c, int band_r, double x,
                              double y, bool key, const Lettering &how,
                              const std::vector<int> &tints)
{
    WorksheetGrid g;
    g.col0 = c.col_starts[band_c];
    g.col1 = c.col_starts[band_c + 1] - 1;
    g.row0 = c.row_starts[band_r];
    g.row1 = c.row_starts[band_r + 1] - 1;
    g.x = x;
    g.y = y;
    g.cell = c.cell;
    g.letter_size = c.cell * how.part;
    g.bold = how.bold;
    g.key = key;
    g.frame = WorksheetRect{x - PAD, y - PAD, (g.col1 - g.col0 + 1) * c.cell + 2 * PAD,
                            (g.row1 - g.row0 + 1) * c.cell + 2 * PAD};
    for (int r = g.row0; r <= g.row1; ++r)
        for (int col = g.col0; col <= g.col1; ++col) {
            if (!p.in_mask(col, r))
                continue;
            WorksheetCell cell;
            cell.col = col;
            cell.row = r;
            cell.box = WorksheetRect{x + (col - g.col0) * c.cell, y + (r - g.row0) * c.cell, c.cell,
                                     c.cell};
            const std::size_t at = p.at(col, r);
            cell.letter = at < p.letters.size()
                              ? cp437_to_unicode(static_cast<unsigned char>(p.letters[at]))
                              : U' ';
            if (how.lower)
                cell.letter = worksheet_lower(cell.letter);
            cell.filler = at < p.filler.size() && p.filler[at];
            cell.message = key && at < p.secret.size() && p.secret[at];
            g.cells.push_back(cell);
        }
    g.shaped = !p.mask.empty();
    if (g.shaped)
        worksheet_outline(p, g);
    if (key)
        for (std::size_t k = 0; k < p.placements.size(); ++k) {
            const WorksheetPlacement &at = p.placements[k];
            if (at.x1 == 0 || !worksheet_in_piece(at, g))
                continue;
            WorksheetCapsule cap;
            cap.placement = static_cast<int>(k);
            cap.x1 = x + (at.x1 - g.col0 + 0.5) * c.cell;
            cap.y1 = y + (at.y1 - g.row0 + 0.5) * c.cell;
            cap.x2 = x + (at.x2 - g.col0 + 0.5) * c.cell;
            cap.y2 = y + (at.y2 - g.row0 + 0.5) * c.cell;
            cap.radius = RADIUS * c.cell;
            cap.tint = tints[k];
            g.capsules.push_back(cap);
        }
    return g;
}

// Row numbers at a piece's left edge and column numbers above it.
void worksheet_numbers(WorksheetPage &page, const WorksheetGrid &g, const Cut &c, double number)
{
    if (!c.split)
        return;
    Metrics &m = worksheet_metrics(false);
    const double cap = 0.729 * number;
    for (int r = g.row0; r <= g.row1; ++r) {
        const double cy = g.y + (r - g.row0 + 0.5) * g.cell + cap / 2;
        WorksheetText left =
            worksheet_text(std::to_string(r), 0, cy, number, false, WorksheetRole::ROW_NUMBER);
        left.x = g.frame.x - 1 * MM - left.width;
        left.grey = 0.45;
        page.texts.push_back(left);
    }
    if (c.strip <= 0)
        return;
    for (int col = g.col0; col <= g.col1; ++col) {
        WorksheetText t =
            worksheet_text(std::to_string(col), 0, 0, number, false, WorksheetRole::COLUMN_NUMBER);
        t.x = g.x + (col - g.col0 + 0.5) * g.cell - t.width / 2;
        t.y = g.frame.y - 1 * MM - m.descent * number;
        t.grey = 0.45;
        page.texts.push_back(t);
    }
}

// ---------------------------------------------------------------- word list

// The list's columns at one size: entries run down each column in turn.
struct ListShape {
    int columns = 1;
    double column_width = 0, gap = 0, line = 0, size = 0;
};

ListShape worksheet_list_shape(const std::vector<std::string> &list, double width, double size)
{
    ListShape s;
    s.size = size;
    s.line = LINE * size;
    s.gap = 1.5 * size;
    double widest = 0;
    for (const std::string &word : list)
        widest = std::max(widest, worksheet_text_width(word, size, false));
    s.column_width = std::min(widest, width);
    s.columns = std::max(1, static_cast<int>((width + s.gap) / (s.column_width + s.gap)));
    if (!list.empty())
        s.columns = std::min<int>(s.columns, static_cast<int>(list.size()));
    return s;
}

// Rows of list entries between top and bottom.
int worksheet_list_rows(const ListShape &s, double top, double bottom)
{
    const double first = worksheet_metrics(false).height(s.size);
    if (bottom - top < first)
        return 0;
    return 1 + static_cast<int>(std::floor((bottom - top - first) / s.line + 1e-9));
}

// The height of rows of entries.
double worksheet_list_height(const ListShape &s, int rows)
{
    return rows <= 0 ? 0 : worksheet_metrics(false).height(s.size) + (rows - 1) * s.line;
}

// Entries from..from + n_entries - 1 in rows running down columns under
// top, the block centred between left and right; the bottom of the last row.
double worksheet_list_entries(WorksheetPage &page, const std::vector<std::string> &list, int from,
                              int n_entries, const ListShape &s, double left, double right,
                              double top)
{
    if (n_entries <= 0)
        return top; // nothing to lay out, and no rows to share it among
    const int rows = (n_entries + s.columns - 1) / s.columns;
    const int used = (n_entries + rows - 1) / rows;
    const double block = used * s.column_width + (used - 1) * s.gap;
    const double x0 = left + (right - left - block) / 2;
    Metrics &m = worksheet_metrics(false);
    for (int k = 0; k < n_entries; ++k) {
        const int col = k / rows, row = k % rows;
        const std::string &word = list[static_cast<std::size_t>(from + k)];
        const double size = worksheet_fit(word, s.size, false, s.column_width);
        page.texts.push_back(worksheet_text(word, x0 + col * (s.column_width + s.gap),
                                            top + m.ascent * s.size + row * s.line, size, false,
                                            WorksheetRole::WORD));
    }
    return top + worksheet_list_height(s, rows);
}

// ---------------------------------------------------------------- lines to fill in

// "Name ______  Date ______" across the page under top.
std::vector<WorksheetText> worksheet_name_line(double left, double right, double top, double size)
{
    const double room = right - left;
    const double under = worksheet_text_width("_", size, false);
    auto part = [&](const char *label, double wide) {
        std::string s = std::string(label) + " ";
        const double rest = wide - worksheet_text_width(s, size, false);
        s.append(static_cast<std::size_t>(std::max(3.0, std::floor(rest / under))), '_');
        return s;
    };
    const double ascent = worksheet_metrics(false).ascent * size;
    WorksheetText name = worksheet_text(part("Name", room * 0.58), left, top + ascent, size, false,
                                        WorksheetRole::NAME_LINE);
    WorksheetText date = worksheet_text(part("Date", room * 0.36), 0, top + ascent, size, false,
                                        WorksheetRole::NAME_LINE);
    date.x = right - date.width;
    return {name, date};
}

// The blank lines to write a message of letters on: enough for a
// handwritten letter of each, at most three.
int worksheet_message_lines(const std::string &message, double room)
{
    const double letters = static_cast<double>(worksheet_chars(message).size());
    return std::clamp(static_cast<int>(std::ceil(letters * LETTER_ROOM / room)), 1, 3);
}

// The message block under a list: the line that asks for the message and
// the blank lines to write it on.  Returns its bottom.
double worksheet_message_block(std::vector<WorksheetText> *out, const std::string &message,
                               double left, double right, double top, const Form &f)
{
    std::vector<WorksheetText> ask =
        worksheet_lines(WORKSHEET_MESSAGE_LINE, left, right, top, f.line, false,
                        WorksheetRole::MESSAGE, f.word_min);
    double bottom = worksheet_bottom(ask, top);
    const std::string rule(
        static_cast<std::size_t>(
            std::max(1.0, std::floor((right - left) / worksheet_text_width("_", f.line, false)))),
        '_');
    const Metrics &m = worksheet_metrics(false);
    for (int k = 0; k < worksheet_message_lines(message, right - left); ++k) {
        const double baseline = bottom + WRITING_ROOM + m.ascent * f.line;
        ask.push_back(worksheet_text(rule, left, baseline, f.line, false, WorksheetRole::MESSAGE));
        bottom = worksheet_bottom(ask.back());
    }
    if (out)
        out->insert(out->end(), ask.begin(), ask.end());
    return bottom;
}

// ---------------------------------------------------------------- one puzzle's pages

using Emit = std::function<void(WorksheetPage &)>;

// Where a puzzle's grid goes and how large, and whether its list shares
// the grid's page.
struct Plan {
    Sheet sh{};
    double grid_top = 0; // under the tallest header of the puzzle's grid pages
    Cut cut;
    bool together = false; // the list under the whole grid
    ListShape shape;       // of the list
    double above = 0;      // room spared above the grid
    double between = 0;    // and between the grid and the list
    double gap = 0;        // between the header, the grid, the list and the footer
};

// The pages of one puzzle: the grid under its title (with the name and
// instruction lines on its first page), the word list under the grid when
// the two share the page, else on pages of its own, and the answer key.
// The grid stands at the same place on the puzzle's page and the key's.
class Pager
{
  public:
    Pager(const Source &p, const WorksheetOptions &o, int index)
        : p_(p), o_(o), f_(worksheet_form(o)), list_(worksheet_source_list(p, o.lowercase)),
          index_(index)
    {
        plan(false, GAP);
        // Closer blocks where only that lets the list share the grid's page.
        if (!plan_.together && !plan_.cut.split && listed()) {
            const Plan loose = plan_;
            plan(false, GAP_TIGHT);
            if (!plan_.together)
                plan_ = loose;
        }
        // Large print turns the page where only that lets the grid stand whole.
        if (o.form == WorksheetForm::LARGE && plan_.cut.split) {
            const Plan upright = plan_;
            plan(true, GAP);
            if (plan_.cut.split)
                plan_ = upright;
        }
    }

    int sheet_pages() const
    {
        if (!o_.sheet)
            return 0;
        int pages = plan_.cut.pieces();
        for (const Chunk &chunk : list_chunks())
            pages += chunk.under_grid ? 0 : 1;
        return pages;
    }
    int key_pages() const { return o_.solution ? plan_.cut.pieces() : 0; }

    void sheet(const Emit &emit) const
    {
        if (!o_.sheet)
            return;
        std::vector<WorksheetPage> pages = grids(WorksheetPageKind::PUZZLE, false);
        list_pages(pages);
        for (WorksheetPage &pg : pages)
            emit(pg);
    }

    void key(const Emit &emit) const
    {
        if (!o_.solution)
            return;
        for (WorksheetPage &pg : grids(WorksheetPageKind::SOLUTION, true))
            emit(pg);
    }

  private:
    enum class Head { FIRST, CONTINUED, KEY };

    // The lines at the top of a page of the grid; their bottom.
    double header(std::vector<WorksheetText> *out, Head head, bool continued) const
    {
        const Sheet &sh = plan_.sh;
        std::string t = p_.prefix + (head == Head::KEY ? "SOLUTION: " : "") + p_.title;
        if (continued)
            t += " (continued)";
        std::vector<WorksheetText> lines = worksheet_lines(
            t, sh.left, sh.right, sh.top, f_.title, true, WorksheetRole::TITLE, TITLE_SMALLEST);
        double bottom = worksheet_bottom(lines, sh.top);
        auto add = [&](const std::vector<WorksheetText> &more) {
            bottom = worksheet_bottom(more, bottom);
            lines.insert(lines.end(), more.begin(), more.end());
        };
        if (head == Head::FIRST && o_.name_line)
            add(worksheet_name_line(sh.left, sh.right, bottom + HEADER_GAP + WRITING_ROOM / 2,
                                    f_.line));
        if (head == Head::FIRST && o_.instructions && !p_.instructions.empty())
            add(worksheet_lines(p_.instructions, sh.left, sh.right, bottom + HEADER_GAP, f_.line,
                                false, WorksheetRole::INSTRUCTIONS, f_.word_min));
        if (head == Head::KEY && !continued && !p_.message.empty())
            add(worksheet_lines("The secret message: " +
                                    (o_.lowercase ? worksheet_lower_text(p_.message) : p_.message),
                                sh.left, sh.right, bottom + HEADER_GAP, f_.line, true,
                                WorksheetRole::ANSWER, f_.word_min));
        if (out)
            out->insert(out->end(), lines.begin(), lines.end());
        return bottom;
    }

    bool messaged() const { return o_.instructions && !p_.message.empty(); }
    bool listed() const { return !list_.empty() || messaged(); }

    // The heading over the list under the grid.
    std::vector<WorksheetText> heading(double top) const
    {
        return worksheet_lines(p_.prefix + "WORD LIST: " + p_.title, plan_.sh.left, plan_.sh.right,
                               top, f_.heading, true, WorksheetRole::HEADING, TITLE_SMALLEST);
    }

    double message_height() const
    {
        return worksheet_message_block(nullptr, p_.message, plan_.sh.left, plan_.sh.right, 0, f_);
    }

    // The height of the list (heading, entries, message) under the grid.
    double list_height(const ListShape &s) const
    {
        const double head = worksheet_bottom(heading(0), 0) + TITLE_GAP_AFTER_LIST;
        const int n = static_cast<int>(list_.size());
        double h = head + worksheet_list_height(s, (n + s.columns - 1) / s.columns);
        if (messaged())
            h += plan_.gap + message_height();
        return h;
    }

    // The plan on the page upright or turned, its blocks gap apart: the
    // cells as large as the page allows up to the form's largest; the list
    // under the grid while cells of share_min and list text of word_min
    // leave it room, the two shrinking in step; then any room to spare
    // shared between them.
    void plan(bool landscape, double gap)
    {
        plan_ = Plan{};
        plan_.gap = gap;
        plan_.sh = worksheet_sheet(o_, landscape);
        const Sheet &sh = plan_.sh;
        double top = header(nullptr, Head::FIRST, false);
        for (Head head : {Head::CONTINUED, Head::KEY})
            for (bool continued : {false, true})
                top = std::max(top, header(nullptr, head, continued));
        plan_.grid_top = top + plan_.gap;
        const double room = sh.footer_top - plan_.gap - plan_.grid_top;
        const double aw = sh.right - sh.left;
        const int cols = std::max(1, p_.cols), rows = std::max(1, p_.rows);
        const double across = std::min(f_.cell_max, (aw - 2 * PAD) / cols);
        const double down = (room - 2 * PAD) / rows;
        plan_.shape = worksheet_list_shape(list_, aw, f_.word);
        if (std::min(across, down) < f_.cell_min) {
            plan_.cut = worksheet_cut(cols, rows, aw, room, f_.cell_min, f_.cell_max, f_.number);
            // Under the last piece where the list fits there, else on a page of its own.
            if (last_frame_bottom() + plan_.gap + list_height(plan_.shape) >
                sh.footer_top - plan_.gap)
                roomy_list();
            return;
        }
        plan_.cut = worksheet_whole(cols, rows, std::min(across, down));
        if (!listed())
            return;
        // The room the grid leaves the list at a cell size.
        auto left_over = [&](double cell) { return room - rows * cell - 2 * PAD - plan_.gap; };
        const double keep = std::min(f_.share_min, across);
        double best = -1, cell = 0;
        for (double size = f_.word; size >= f_.word_min - 1e-9; size -= 0.5)
            for (double pitch : {LINE, LINE_TIGHT}) {
                ListShape s = worksheet_list_shape(list_, aw, size);
                s.line = pitch * size;
                const double fits = std::min(across, (left_over(0) - list_height(s)) / rows);
                if (fits < keep - 1e-9 || fits < f_.cell_min)
                    continue;
                const double score = fits / across * size / f_.word;
                if (score > best + 1e-9) {
                    best = score;
                    cell = fits;
                    plan_.shape = s;
                }
            }
        if (best < 0) {
            roomy_list(); // on pages of its own
            return;
        }
        plan_.together = true;
        plan_.cut = worksheet_whole(cols, rows, cell);
        // Room to spare: larger list text, then a wider pitch, then the
        // rest above the grid, between the grid and the list, and below.
        for (double size = plan_.shape.size + 0.5; size <= f_.word_max + 1e-9; size += 0.5) {
            const ListShape s = worksheet_list_shape(list_, aw, size);
            if (list_height(s) > left_over(cell))
                break;
            plan_.shape = s;
        }
        double spare = left_over(cell) - list_height(plan_.shape);
        const int n = static_cast<int>(list_.size());
        const int list_rows = (n + plan_.shape.columns - 1) / plan_.shape.columns;
        if (list_rows > 1) {
            const double wider =
                std::min(spare / (list_rows - 1), (LINE_MOST - LINE) * plan_.shape.size);
            plan_.shape.line += wider;
            spare -= wider * (list_rows - 1);
        }
        plan_.above = plan_.between = std::max(0.0, spare) / 3;
    }

    // A list on a page of its own: text as large as lets it stand on one
    // page, up to the form's largest, its lines spread where room is left.
    void roomy_list()
    {
        const Sheet &sh = plan_.sh;
        const double top = list_page_top(false), bottom = sh.footer_top - plan_.gap;
        const int n = static_cast<int>(list_.size());
        for (double size = f_.word_max; size >= f_.word - 1e-9; size -= 0.5) {
            ListShape s = worksheet_list_shape(list_, sh.right - sh.left, size);
            const int rows = (n + s.columns - 1) / s.columns;
            double used = top + worksheet_list_height(s, rows);
            if (messaged())
                used += plan_.gap + message_height();
            if (used > bottom)
                continue;
            if (rows > 1)
                s.line += std::min((bottom - used) / (rows - 1), (LINE_MOST - LINE) * size);
            plan_.shape = s;
            return;
        }
    }

    // A new page.
    WorksheetPage &page(std::vector<WorksheetPage> &out, WorksheetPageKind kind) const
    {
        out.emplace_back();
        WorksheetPage &pg = out.back();
        pg.kind = kind;
        pg.puzzle = index_;
        pg.width = plan_.sh.width;
        pg.height = plan_.sh.height;
        return pg;
    }

    // The grid's pieces, one to a page, "(continued)" after the first.
    std::vector<WorksheetPage> grids(WorksheetPageKind kind, bool key) const
    {
        std::vector<WorksheetPage> out;
        const Cut &cut = plan_.cut;
        const std::vector<int> tints =
            key ? worksheet_tints(p_.placements) : std::vector<int>(p_.placements.size(), 0);
        const Lettering how{f_.letter, f_.bold, o_.lowercase};
        const int bands_c = static_cast<int>(cut.col_starts.size()) - 1;
        const int bands_r = static_cast<int>(cut.row_starts.size()) - 1;
        bool first = true;
        for (int br = 0; br < bands_r; ++br)
            for (int bc = 0; bc < bands_c; ++bc) {
                WorksheetPage &pg = page(out, kind);
                header(&pg.texts, key ? Head::KEY : first ? Head::FIRST : Head::CONTINUED, !first);
                first = false;
                const int across = cut.col_starts[bc + 1] - cut.col_starts[bc];
                const double x =
                    plan_.sh.left + (plan_.sh.right - plan_.sh.left - across * cut.cell) / 2;
                const double y = plan_.grid_top + plan_.above + cut.strip + PAD;
                pg.grids.push_back(worksheet_piece(p_, cut, bc, br, x, y, key, how, tints));
                pg.grids.back().puzzle = index_;
                worksheet_numbers(pg, pg.grids.back(), cut, f_.number);
            }
        return out;
    }

    // The list page by page: entries from, how many, whether under the
    // last piece of the grid or on a page of its own, and whether the
    // message block follows them.
    struct Chunk {
        int from, taken;
        bool under_grid;
        bool message;
    };

    // The bottom of the last piece's frame.
    double last_frame_bottom() const
    {
        const std::vector<int> &rows = plan_.cut.row_starts;
        const int down = rows[rows.size() - 1] - rows[rows.size() - 2];
        return plan_.grid_top + plan_.above + plan_.cut.strip + down * plan_.cut.cell + 2 * PAD;
    }

    // The title of a list page of its own; the top of its entries, the same
    // on every list page.
    double list_page_top(bool continued, std::vector<WorksheetText> *out = nullptr) const
    {
        const Sheet &sh = plan_.sh;
        double bottom = sh.top;
        for (bool again : {false, true}) {
            std::vector<WorksheetText> lines = worksheet_lines(
                p_.prefix + "WORD LIST: " + p_.title + (again ? " (continued)" : ""), sh.left,
                sh.right, sh.top, f_.title, true, WorksheetRole::TITLE, TITLE_SMALLEST);
            bottom = std::max(bottom, worksheet_bottom(lines, sh.top));
            if (out && again == continued)
                out->insert(out->end(), lines.begin(), lines.end());
        }
        return bottom + plan_.gap;
    }

    std::vector<Chunk> list_chunks() const
    {
        const int n = static_cast<int>(list_.size());
        if (!listed())
            return {};
        if (plan_.together)
            return {Chunk{0, n, true, messaged()}};
        const double bottom = plan_.sh.footer_top - plan_.gap;
        // Under a cut grid's last piece, where the list fits there whole.
        if (plan_.cut.split && last_frame_bottom() + plan_.gap + list_height(plan_.shape) <= bottom)
            return {Chunk{0, n, true, messaged()}};
        const double top = list_page_top(false);
        const int fit = std::max(1, worksheet_list_rows(plan_.shape, top, bottom));
        std::vector<Chunk> out;
        for (int from = 0; from < n || out.empty();) {
            const int taken = std::min(n - from, fit * plan_.shape.columns);
            out.push_back(Chunk{from, taken, false, false});
            from += taken;
        }
        if (messaged()) {
            const Chunk &last = out.back();
            const int rows = (last.taken + plan_.shape.columns - 1) / plan_.shape.columns;
            const double under = top + worksheet_list_height(plan_.shape, rows) + plan_.gap;
            if (last.taken > 0 && under + message_height() > bottom)
                out.push_back(Chunk{n, 0, false, true});
            else
                out.back().message = true;
        }
        return out;
    }

    void list_pages(std::vector<WorksheetPage> &out) const
    {
        const Sheet &sh = plan_.sh;
        bool first = true;
        for (const Chunk &chunk : list_chunks()) {
            double top;
            WorksheetPage *pg;
            if (chunk.under_grid) {
                pg = &out.back();
                const double at = last_frame_bottom() + plan_.gap + plan_.between;
                const std::vector<WorksheetText> head = heading(at);
                pg->texts.insert(pg->texts.end(), head.begin(), head.end());
                top = worksheet_bottom(head, at) + TITLE_GAP_AFTER_LIST;
            } else {
                pg = &page(out, WorksheetPageKind::LIST);
                top = list_page_top(!first, &pg->texts);
                first = false;
            }
            const double bottom = worksheet_list_entries(*pg, list_, chunk.from, chunk.taken,
                                                         plan_.shape, sh.left, sh.right, top);
            if (chunk.message)
                worksheet_message_block(&pg->texts, p_.message, sh.left, sh.right,
                                        chunk.taken > 0 ? bottom + plan_.gap : top, f_);
        }
    }

    const Source &p_;
    const WorksheetOptions &o_;
    const Form &f_;
    const std::vector<std::string> list_;
    const int index_;
    Plan plan_;
};

// "page k of n" at the foot of a page.
void worksheet_footer(WorksheetPage &pg, const WorksheetOptions &o, int k, int n)
{
    const double size = worksheet_form(o).footer;
    const double top = pg.height - WORKSHEET_MARGIN - worksheet_metrics(false).height(size);
    pg.texts.push_back(worksheet_centred("page " + std::to_string(k) + " of " + std::to_string(n),
                                         WORKSHEET_MARGIN, pg.width - WORKSHEET_MARGIN, top, size,
                                         false, WorksheetRole::FOOTER));
}

// ---------------------------------------------------------------- book keys

// One key, or one piece of a key, as a block on a shelf: its caption
// above its frame, with room for row numbers at both sides, and the
// message under it.
struct KeyBlock {
    int puzzle;
    int band_c, band_r;
    double width, height; // of the whole block
    int page = 0;         // of the keys, from 0
    double x = 0, y = 0;  // top-left corner
};

// The answer keys at the back of a book: every key at one cell size, the
// largest that needs no more pages than the smallest would, packed left to
// right and top to bottom; a key too large for a page is cut into pieces
// as the puzzle pages are.  The same packing for any puzzles of the same
// sizes, whatever their titles.
class Keys
{
  public:
    Keys(const std::vector<Source> &puzzles, const WorksheetOptions &o)
        : puzzles_(puzzles), o_(o), f_(worksheet_form(o)), sh_(worksheet_sheet(o, false))
    {
        top_ = sh_.top + worksheet_metrics(true).height(f_.title) + GAP;
        bottom_ = sh_.footer_top - GAP;
        if (puzzles.empty() || !o.solution)
            return;
        int fewest = 0;
        for (double cell = f_.key_max; cell >= f_.key_min - 1e-9; cell -= 0.25 * MM) {
            const int pages = pack(cell, false);
            if (fewest == 0 || pages < fewest) {
                fewest = pages;
                cell_ = cell;
            }
        }
        pages_ = pack(cell_, true);
    }

    int pages() const { return pages_; }

    // The key pages, in order.
    void emit(const Emit &out) const
    {
        std::size_t next = 0;
        for (int k = 0; k < pages_; ++k) {
            WorksheetPage pg;
            pg.kind = WorksheetPageKind::KEYS;
            pg.width = sh_.width;
            pg.height = sh_.height;
            pg.texts.push_back(worksheet_centred(k == 0 ? "ANSWER KEYS" : "ANSWER KEYS (continued)",
                                                 sh_.left, sh_.right, sh_.top, f_.title, true,
                                                 WorksheetRole::TITLE));
            for (; next < blocks_.size() && blocks_[next].page == k; ++next)
                draw(pg, blocks_[next]);
            pg.puzzle = pg.grids.empty() ? 0 : pg.grids.front().puzzle;
            out(pg);
        }
    }

  private:
    double caption_size() const { return f_.heading * 0.8; }

    // A key's caption: its label and title, on one line or two.
    std::vector<WorksheetText> caption_lines(const std::string &caption, double x, double width,
                                             double top) const
    {
        return worksheet_lines(caption, x, x + width, top, caption_size(), true,
                               WorksheetRole::HEADING, CAPTION_SMALLEST, 2);
    }
    static std::string caption(const Source &p, const KeyBlock &b)
    {
        return p.prefix + p.title + (b.band_c > 0 || b.band_r > 0 ? " (continued)" : "");
    }

    Cut cut_of(const Source &p, double cell) const
    {
        return worksheet_cut(std::max(1, p.cols), std::max(1, p.rows), sh_.right - sh_.left,
                             bottom_ - top_ - caption_height() - message_height(p), cell, cell,
                             f_.number);
    }

    // The band over a key for its caption: room for two lines whatever the
    // title, so that the keys sit the same for any titles.
    double caption_line() const { return worksheet_metrics(true).height(caption_size()); }
    double caption_height() const { return (2 + LEADING) * caption_line() + 1.5 * MM; }
    // Room under a key for its message: two lines.
    double message_height(const Source &p) const
    {
        return p.message.empty() ? 0 : 1 * MM + (2 + LEADING) * caption_line();
    }

    // The blocks of every key at cell, placed; the pages they take.
    int pack(double cell, bool keep)
    {
        std::vector<KeyBlock> blocks;
        for (std::size_t k = 0; k < puzzles_.size(); ++k) {
            const Source &p = puzzles_[k];
            const Cut cut = cut_of(p, cell);
            for (std::size_t br = 0; br + 1 < cut.row_starts.size(); ++br)
                for (std::size_t bc = 0; bc + 1 < cut.col_starts.size(); ++bc) {
                    const int across = cut.col_starts[bc + 1] - cut.col_starts[bc];
                    const int down = cut.row_starts[br + 1] - cut.row_starts[br];
                    KeyBlock b{static_cast<int>(k), static_cast<int>(bc), static_cast<int>(br), 0,
                               0};
                    b.width = std::max(across * cut.cell + 2 * PAD + 2 * cut.gutter,
                                       std::min(KEY_MIN_WIDTH, sh_.right - sh_.left));
                    b.height = caption_height() + cut.strip + down * cut.cell + 2 * PAD +
                               message_height(p);
                    blocks.push_back(b);
                }
        }
        // Shelves: left to right, then down; a new page when a shelf does
        // not fit under the last.
        int page = 0;
        double x = sh_.left, y = top_, shelf = 0;
        std::size_t shelf_from = 0, page_from = 0;
        std::vector<std::size_t> shelf_starts; // of the page being filled
        auto end_shelf = [&](std::size_t to) {
            if (to == shelf_from)
                return;
            const double used = blocks[to - 1].x + blocks[to - 1].width - sh_.left;
            const double shift = (sh_.right - sh_.left - used) / 2;
            for (std::size_t k = shelf_from; k < to; ++k)
                blocks[k].x += shift;
            shelf_starts.push_back(shelf_from);
            shelf_from = to;
        };
        // A full page shares its room to spare between its shelves.
        auto end_page = [&](std::size_t to, bool full) {
            if (full && !shelf_starts.empty()) {
                double lowest = 0;
                for (std::size_t k = page_from; k < to; ++k)
                    lowest = std::max(lowest, blocks[k].y + blocks[k].height);
                const double spare =
                    std::max(0.0, bottom_ - lowest) / static_cast<double>(shelf_starts.size());
                for (std::size_t s = 0; s < shelf_starts.size(); ++s) {
                    const std::size_t end = s + 1 < shelf_starts.size() ? shelf_starts[s + 1] : to;
                    for (std::size_t k = shelf_starts[s]; k < end; ++k)
                        blocks[k].y += spare * static_cast<double>(s);
                }
            }
            shelf_starts.clear();
            page_from = to;
        };
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            KeyBlock &b = blocks[k];
            if (x > sh_.left && x + b.width > sh_.right + 1e-6) {
                end_shelf(k);
                x = sh_.left;
                y += shelf + GAP;
                shelf = 0;
            }
            if (y > top_ && y + b.height > bottom_ + 1e-6) {
                end_shelf(k);
                end_page(k, true);
                ++page;
                x = sh_.left;
                y = top_;
                shelf = 0;
            }
            b.page = page;
            b.x = x;
            b.y = y;
            x += b.width + GAP;
            shelf = std::max(shelf, b.height);
        }
        end_shelf(blocks.size());
        end_page(blocks.size(), false);
        const int pages = blocks.empty() ? 0 : page + 1;
        if (keep)
            blocks_ = std::move(blocks);
        return pages;
    }

    void draw(WorksheetPage &pg, const KeyBlock &b) const
    {
        const Source &p = puzzles_[static_cast<std::size_t>(b.puzzle)];
        const Cut cut = cut_of(p, cell_);
        // A caption of one line stands on the grid, in the band's lower line.
        std::vector<WorksheetText> lines = caption_lines(caption(p, b), b.x, b.width, b.y);
        if (lines.size() == 1)
            lines =
                caption_lines(caption(p, b), b.x, b.width, b.y + (1 + LEADING) * caption_line());
        const double under = b.y + caption_height();
        pg.texts.insert(pg.texts.end(), lines.begin(), lines.end());
        const int across = cut.col_starts[b.band_c + 1] - cut.col_starts[b.band_c];
        const double gx = b.x + (b.width - across * cut.cell) / 2;
        const double gy = under + cut.strip + PAD;
        pg.grids.push_back(worksheet_piece(p, cut, b.band_c, b.band_r, gx, gy, true,
                                           Lettering{f_.letter, f_.bold, o_.lowercase},
                                           worksheet_tints(p.placements)));
        pg.grids.back().puzzle = b.puzzle;
        worksheet_numbers(pg, pg.grids.back(), cut, f_.number);
        if (!p.message.empty()) {
            const WorksheetRect &fr = pg.grids.back().frame;
            const std::vector<WorksheetText> said =
                worksheet_lines(o_.lowercase ? worksheet_lower_text(p.message) : p.message, b.x,
                                b.x + b.width, fr.y + fr.h + 1 * MM, caption_size(), true,
                                WorksheetRole::ANSWER, CAPTION_SMALLEST, 2);
            pg.texts.insert(pg.texts.end(), said.begin(), said.end());
        }
    }

    const std::vector<Source> &puzzles_;
    const WorksheetOptions &o_;
    const Form &f_;
    Sheet sh_;
    double top_ = 0, bottom_ = 0;
    double cell_ = 0;
    int pages_ = 0;
    std::vector<KeyBlock> blocks_;
};

// The contents: a line for each puzzle and one for the keys, with the page
// each starts on; as many contents pages as the lines need.
class Contents
{
  public:
    explicit Contents(const WorksheetOptions &o)
        : f_(worksheet_form(o)), sh_(worksheet_sheet(o, false))
    {
        Metrics &m = worksheet_metrics(false);
        first_top_ = sh_.top + worksheet_metrics(true).height(f_.title) + GAP;
        per_page_ = std::max(
            1, 1 + static_cast<int>((sh_.footer_top - GAP - first_top_ - m.height(f_.heading)) /
                                    pitch()));
    }

    int pages(int lines) const { return (lines + per_page_ - 1) / per_page_; }

    // Contents page k of lines entries; line e names names[e] and starts[e].
    WorksheetPage page(int k, const std::vector<std::string> &names,
                       const std::vector<int> &starts) const
    {
        WorksheetPage pg;
        pg.kind = WorksheetPageKind::CONTENTS;
        pg.width = sh_.width;
        pg.height = sh_.height;
        pg.texts.push_back(worksheet_centred(k == 0 ? "CONTENTS" : "CONTENTS (continued)", sh_.left,
                                             sh_.right, sh_.top, f_.title, true,
                                             WorksheetRole::TITLE));
        const double size = f_.heading;
        const double ascent = worksheet_metrics(false).ascent * size;
        const int lines = static_cast<int>(names.size());
        for (int e = k * per_page_; e < std::min(lines, (k + 1) * per_page_); ++e) {
            const double y = first_top_ + ascent + (e - k * per_page_) * pitch();
            WorksheetText number = worksheet_text(std::to_string(starts[e]), 0, y, size, false,
                                                  WorksheetRole::CONTENTS);
            number.x = sh_.right - number.width;
            const double room = number.x - sh_.left - 2 * size;
            pg.texts.push_back(worksheet_text(names[e], sh_.left, y,
                                              worksheet_fit(names[e], size, false, room), false,
                                              WorksheetRole::CONTENTS));
            pg.texts.push_back(number);
        }
        return pg;
    }

  private:
    double pitch() const { return 1.6 * f_.heading; }

    const Form &f_;
    Sheet sh_;
    double first_top_ = 0;
    int per_page_ = 1;
};

} // namespace

// ---------------------------------------------------------------- book

struct WorksheetBookLayout::Book {
    WorksheetOptions o;
    std::vector<Source> puzzles;
    std::vector<int> sheet_pages; // of each puzzle
    int body_pages = 0;           // of all the puzzles
};

WorksheetBookLayout::WorksheetBookLayout(const WorksheetOptions &options)
    : book_(std::make_unique<Book>())
{
    book_->o = options;
}

WorksheetBookLayout::~WorksheetBookLayout() = default;

void WorksheetBookLayout::add(const std::string &label, const Puzzle &puzzle)
{
    Book &b = *book_;
    b.puzzles.push_back(worksheet_source(puzzle, label + ". "));
    WorksheetOptions sheet = b.o;
    sheet.sheet = true;
    const int pages =
        Pager(b.puzzles.back(), sheet, static_cast<int>(b.puzzles.size()) - 1).sheet_pages();
    b.sheet_pages.push_back(pages);
    b.body_pages += pages;
}

int WorksheetBookLayout::puzzles() const { return static_cast<int>(book_->puzzles.size()); }

namespace
{

// The contents pages a book needs: none for the keys alone.
int worksheet_contents_pages(const WorksheetOptions &o, int puzzles)
{
    return o.sheet ? Contents(o).pages(puzzles + (o.solution ? 1 : 0)) : 0;
}

// A book's options with the parts asked for.
WorksheetOptions worksheet_parts(WorksheetOptions o, WorksheetParts parts)
{
    o.sheet = parts.sheet;
    o.solution = parts.solution;
    return o;
}

} // namespace

int WorksheetBookLayout::page_count(WorksheetParts parts) const
{
    const Book &b = *book_;
    const WorksheetOptions o = worksheet_parts(b.o, parts);
    return worksheet_contents_pages(o, puzzles()) + (o.sheet ? b.body_pages : 0) +
           Keys(b.puzzles, o).pages();
}

bool WorksheetBookLayout::pages(WorksheetParts parts, const WorksheetPageSink &sink,
                                const std::function<bool()> &go) const
{
    const Book &b = *book_;
    const WorksheetOptions o = worksheet_parts(b.o, parts);
    const Keys keys(b.puzzles, o);
    const int contents = worksheet_contents_pages(o, puzzles());
    const int total = contents + (o.sheet ? b.body_pages : 0) + keys.pages();
    int number = 0;
    bool going = true;
    const Emit out = [&](WorksheetPage &pg) {
        if (!going)
            return;
        worksheet_footer(pg, o, ++number, total);
        sink(pg);
        going = go();
    };

    if (contents > 0) {
        std::vector<std::string> names;
        std::vector<int> starts;
        int at = contents + 1;
        for (std::size_t k = 0; k < b.puzzles.size(); ++k) {
            names.push_back(b.puzzles[k].prefix + b.puzzles[k].title);
            starts.push_back(at);
            at += b.sheet_pages[k];
        }
        if (o.solution) {
            names.push_back("ANSWER KEYS");
            starts.push_back(at);
        }
        const Contents c(o);
        for (int k = 0; k < contents && going; ++k) {
            WorksheetPage pg = c.page(k, names, starts);
            out(pg);
        }
    }
    for (std::size_t k = 0; o.sheet && k < b.puzzles.size() && going; ++k)
        Pager(b.puzzles[k], o, static_cast<int>(k)).sheet(out);
    if (going)
        keys.emit(out);
    return going;
}

// ---------------------------------------------------------------- interface

double worksheet_text_width(const std::string &text, double size, bool bold)
{
    Metrics &m = worksheet_metrics(bold);
    double ems = 0;
    for (char32_t c : worksheet_chars(text))
        ems += m.of(c);
    return ems * size;
}

double worksheet_advance(char32_t c, bool bold) { return worksheet_metrics(bold).of(c); }

std::u32string worksheet_chars(const std::string &text) { return utf8_decode(text); }

FT_FaceRec_ *worksheet_ft_face(bool bold) { return worksheet_metrics(bold).face; }

double worksheet_paper_width(WorksheetPaper paper)
{
    return paper == WorksheetPaper::LETTER ? 612 : 210 * WORKSHEET_MM;
}

double worksheet_paper_height(WorksheetPaper paper)
{
    return paper == WorksheetPaper::LETTER ? 792 : 297 * WORKSHEET_MM;
}

Status worksheet_paper_named(const std::string &name, WorksheetPaper &out)
{
    auto is = [&](const char *word) {
        return name.size() == std::strlen(word) && strcasecmp(name.c_str(), word) == 0;
    };
    if (is("letter"))
        out = WorksheetPaper::LETTER;
    else if (is("a4"))
        out = WorksheetPaper::A4;
    else
        return Status::fail(status_quoted(name) + " NAMES NO PAPER SIZE; USE a4 OR letter.");
    return Status();
}

// The system's choice through libpaper (PAPERSIZE, PAPERCONF,
// /etc/papersize), where any paper 8.5 inches wide takes the Letter layout;
// A4 otherwise.
WorksheetPaper worksheet_system_paper()
{
    WorksheetPaper out = WorksheetPaper::A4;
    paperinit();
    if (char *name = systempapername()) {
        if (const struct paper *info = paperinfo(name))
            if (std::fabs(paperpswidth(info) - 612) < 2)
                out = WorksheetPaper::LETTER;
        std::free(name);
    }
    paperdone();
    return out;
}

Status worksheet_paper(WorksheetPaper &out)
{
    if (const char *env = std::getenv("GRIDGEN_PAPER"); env && *env) {
        Status status = worksheet_paper_named(env, out);
        return status ? status : Status::fail("GRIDGEN_PAPER=" + status.why());
    }
    out = worksheet_system_paper();
    return Status();
}

WorksheetPaper worksheet_default_paper()
{
    WorksheetPaper out;
    return worksheet_paper(out) ? out : worksheet_system_paper();
}

WorksheetLayout worksheet_layout(const Puzzle &puzzle, const WorksheetOptions &options)
{
    WorksheetLayout sheet;
    sheet.width = worksheet_paper_width(options.paper);
    sheet.height = worksheet_paper_height(options.paper);
    const Source p = worksheet_source(puzzle, "");
    const Pager pager(p, options, 0);
    const Emit keep = [&](WorksheetPage &pg) { sheet.pages.push_back(std::move(pg)); };
    pager.sheet(keep);
    pager.key(keep);
    const int n = static_cast<int>(sheet.pages.size());
    for (int k = 0; k < n; ++k)
        worksheet_footer(sheet.pages[static_cast<std::size_t>(k)], options, k + 1, n);
    return sheet;
}

int worksheet_page_count(const Puzzle &puzzle, const WorksheetOptions &options)
{
    if (!worksheet_check(puzzle).ok())
        return 0;
    const Source p = worksheet_source(puzzle, "");
    const Pager pager(p, options, 0);
    return pager.sheet_pages() + pager.key_pages();
}

WorksheetLayout worksheet_book_layout(const std::vector<WorksheetBookEntry> &entries,
                                      const WorksheetOptions &options)
{
    WorksheetLayout sheet;
    sheet.width = worksheet_paper_width(options.paper);
    sheet.height = worksheet_paper_height(options.paper);
    WorksheetBookLayout book(options);
    for (const WorksheetBookEntry &e : entries)
        book.add(e.label, e.puzzle);
    (void)book.pages(
        {options.sheet, options.solution},
        [&](const WorksheetPage &pg) { sheet.pages.push_back(pg); }, [] { return true; });
    return sheet;
}
