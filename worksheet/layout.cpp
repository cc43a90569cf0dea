// The worksheet's page geometry: the paper, the sizes of the two forms,
// the grid cut into pieces at whole rows (and, in large print, columns),
// the word list in columns running down, the answer key's capsules, and
// the page footers.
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

// The sizes of one form, in points.
struct Form {
    double title, heading, word, footer, number;
    double cell_min, cell_max;
    double letter; // letter size as a part of the cell
};
constexpr Form STANDARD_FORM{18, 14, 12, 9, 7, 5 * WORKSHEET_MM, 12 * WORKSHEET_MM, 0.6};
constexpr Form LARGE_FORM{26, 20, 16, 12, 10, 15 * WORKSHEET_MM, 20 * WORKSHEET_MM, 0.6};

constexpr double GAP = 5 * WORKSHEET_MM;   // between title, grid, list, footer
constexpr double PAD = 1.5 * WORKSHEET_MM; // between the cells and their frame
constexpr double RADIUS = 0.42;            // of a capsule, in cells
constexpr double LINE = 1.45;              // list line pitch, in sizes
constexpr double SMALLEST = 4;             // no text shrinks below this
constexpr double TITLE_GAP_AFTER_LIST = 2 * WORKSHEET_MM;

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

// The largest size up to size at which text fits in width.
double worksheet_fit(const std::string &s, double size, bool bold, double width)
{
    const double needed = worksheet_text_width(s, size, bold);
    if (needed <= width || needed <= 0)
        return size;
    return std::max(SMALLEST, size * width / needed * 0.999);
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

// A page title under top: one line, or two where one line would have to
// shrink to less than this part of its size.
constexpr double WRAP_BELOW = 0.7;

std::vector<WorksheetText> worksheet_title(const std::string &s, double x0, double x1, double top,
                                           double size)
{
    const double one = worksheet_fit(s, size, true, x1 - x0);
    if (one >= WRAP_BELOW * size || s.find(' ') == std::string::npos)
        return {worksheet_centred(s, x0, x1, top, size, true, WorksheetRole::TITLE)};
    // The break between words that leaves the wider line narrowest.
    std::size_t best = std::string::npos;
    double best_width = 0;
    for (std::size_t at = s.find(' '); at != std::string::npos; at = s.find(' ', at + 1)) {
        const double wider = std::max(worksheet_text_width(s.substr(0, at), size, true),
                                      worksheet_text_width(s.substr(at + 1), size, true));
        if (best == std::string::npos || wider < best_width) {
            best = at;
            best_width = wider;
        }
    }
    const double two = std::min(size, size * (x1 - x0) / best_width * 0.999);
    if (two <= one)
        return {worksheet_centred(s, x0, x1, top, size, true, WorksheetRole::TITLE)};
    WorksheetText first =
        worksheet_centred(s.substr(0, best), x0, x1, top, two, true, WorksheetRole::TITLE);
    WorksheetText second = worksheet_centred(s.substr(best + 1), x0, x1, worksheet_bottom(first),
                                             two, true, WorksheetRole::TITLE);
    return {first, second};
}

// ---------------------------------------------------------------- sheet

// The area inside the margins, and where the page's content may go
// between its title line and its footer.
struct Sheet {
    double width, height;
    double left, right, top, bottom; // the margins' edges
    double footer_top;               // the footer's top
};

Sheet worksheet_sheet(const WorksheetOptions &o)
{
    Sheet s;
    s.width = worksheet_paper_width(o.paper);
    s.height = worksheet_paper_height(o.paper);
    s.left = s.top = WORKSHEET_MARGIN;
    s.right = s.width - WORKSHEET_MARGIN;
    s.bottom = s.height - WORKSHEET_MARGIN;
    const Form &f = worksheet_form(o);
    Metrics &m = worksheet_metrics(false);
    s.footer_top = s.bottom - (m.ascent + m.descent) * f.footer;
    return s;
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
};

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

// Cells as large as the page allows within the form's limits; a grid that
// would need smaller cells is cut into pieces of whole rows (and whole
// columns where not even one row fits across).
Cut worksheet_cut(int cols, int rows, double width, double height, const Form &f)
{
    Cut c;
    const double aw = width - 2 * PAD, ah = height - 2 * PAD;
    const double whole = std::min({f.cell_max, aw / cols, ah / rows});
    if (whole >= f.cell_min) {
        c.cell = whole;
        c.col_starts = {1, cols + 1};
        c.row_starts = {1, rows + 1};
        return c;
    }
    c.split = true;
    Metrics &m = worksheet_metrics(false);
    c.gutter = worksheet_text_width("99", f.number, false) + 2 * WORKSHEET_MM;
    const double bw = aw - 2 * c.gutter;
    const int across = std::max(1, static_cast<int>(std::floor(bw / f.cell_min + 1e-9)));
    c.col_starts = worksheet_bands(cols, across);
    int per_band = 1;
    for (std::size_t b = 1; b < c.col_starts.size(); ++b)
        per_band = std::max(per_band, c.col_starts[b] - c.col_starts[b - 1]);
    if (c.col_starts.size() > 2)
        c.strip = (m.ascent + m.descent) * f.number + 1 * WORKSHEET_MM;
    const double bh = ah - c.strip;
    c.cell = std::min(f.cell_max, bw / per_band);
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

// One piece of the grid with its top-left cell corner at (x, y).
WorksheetGrid worksheet_piece(const Puzzle &p, const std::vector<WorksheetPlacement> &placements,
                              const Cut &c, int band_c, int band_r, double x, double y, bool key,
                              const Form &f, const std::vector<int> &tints)
{
    WorksheetGrid g;
    g.col0 = c.col_starts[band_c];
    g.col1 = c.col_starts[band_c + 1] - 1;
    g.row0 = c.row_starts[band_r];
    g.row1 = c.row_starts[band_r + 1] - 1;
    g.x = x;
    g.y = y;
    g.cell = c.cell;
    g.letter_size = c.cell * f.letter;
    g.key = key;
    g.frame = WorksheetRect{x - PAD, y - PAD, (g.col1 - g.col0 + 1) * c.cell + 2 * PAD,
                            (g.row1 - g.row0 + 1) * c.cell + 2 * PAD};
    for (int r = g.row0; r <= g.row1; ++r)
        for (int col = g.col0; col <= g.col1; ++col) {
            WorksheetCell cell;
            cell.col = col;
            cell.row = r;
            cell.box = WorksheetRect{x + (col - g.col0) * c.cell, y + (r - g.row0) * c.cell, c.cell,
                                     c.cell};
            const std::size_t at = p.at(col, r);
            cell.letter = at < p.letters.size() ? cp437_to_unicode(p.letters[at]) : U' ';
            cell.filler = at < p.filler.size() && p.filler[at];
            g.cells.push_back(cell);
        }
    if (key)
        for (std::size_t k = 0; k < placements.size(); ++k) {
            const WorksheetPlacement &at = placements[k];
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
void worksheet_numbers(WorksheetPage &page, const WorksheetGrid &g, const Cut &c, const Form &f)
{
    if (!c.split)
        return;
    Metrics &m = worksheet_metrics(false);
    const double cap = 0.729 * f.number;
    for (int r = g.row0; r <= g.row1; ++r) {
        const std::string n = std::to_string(r);
        const double cy = g.y + (r - g.row0 + 0.5) * g.cell + cap / 2;
        WorksheetText left = worksheet_text(n, 0, cy, f.number, false, WorksheetRole::ROW_NUMBER);
        left.x = g.frame.x - 1 * WORKSHEET_MM - left.width;
        left.grey = 0.45;
        page.texts.push_back(left);
    }
    if (c.strip <= 0)
        return;
    for (int col = g.col0; col <= g.col1; ++col) {
        WorksheetText t = worksheet_text(std::to_string(col), 0, 0, f.number, false,
                                         WorksheetRole::COLUMN_NUMBER);
        t.x = g.x + (col - g.col0 + 0.5) * g.cell - t.width / 2;
        t.y = g.frame.y - 1 * WORKSHEET_MM - m.descent * f.number;
        t.grey = 0.45;
        page.texts.push_back(t);
    }
}

// ---------------------------------------------------------------- word list

// The list's columns: entries run down each column of a page in turn.
struct ListShape {
    int columns = 1;
    double column_width = 0, gap = 0, line = 0, size = 0;
};

ListShape worksheet_list_shape(const std::vector<std::string> &list, double width, const Form &f)
{
    ListShape s;
    s.size = f.word;
    s.line = LINE * f.word;
    s.gap = 1.5 * f.word;
    double widest = 0;
    for (const std::string &word : list)
        widest = std::max(widest, worksheet_text_width(word, f.word, false));
    s.column_width = std::min(widest, width);
    s.columns = std::max(1, static_cast<int>((width + s.gap) / (s.column_width + s.gap)));
    if (!list.empty())
        s.columns = std::min<int>(s.columns, static_cast<int>(list.size()));
    return s;
}

// Rows of list entries between top and bottom.
int worksheet_list_rows(const ListShape &s, double top, double bottom)
{
    Metrics &m = worksheet_metrics(false);
    const double first = (m.ascent + m.descent) * s.size;
    if (bottom - top < first)
        return 0;
    return 1 + static_cast<int>(std::floor((bottom - top - first) / s.line + 1e-9));
}

// Entries from..from + count - 1 in rows running down columns under top.
void worksheet_list_entries(WorksheetPage &page, const std::vector<std::string> &list, int from,
                            int n_entries, const ListShape &s, const Sheet &sh, double top)
{
    if (n_entries <= 0)
        return; // nothing to lay out, and no rows to share it among
    const int rows = (n_entries + s.columns - 1) / s.columns;
    const int used = (n_entries + rows - 1) / rows;
    const double block = used * s.column_width + (used - 1) * s.gap;
    const double x0 = sh.left + (sh.right - sh.left - block) / 2;
    Metrics &m = worksheet_metrics(false);
    for (int k = 0; k < n_entries; ++k) {
        const int col = k / rows, row = k % rows;
        const std::string &word = list[from + k];
        const double size = worksheet_fit(word, s.size, false, s.column_width);
        WorksheetText t = worksheet_text(word, x0 + col * (s.column_width + s.gap),
                                         top + m.ascent * s.size + row * s.line, size, false,
                                         WorksheetRole::WORD);
        page.texts.push_back(t);
    }
}

// ---------------------------------------------------------------- pages

// The pages of one puzzle; titles start with prefix (a book's label).
class Pager
{
  public:
    Pager(const Puzzle &p, const WorksheetOptions &o, int index, std::string prefix)
        : p_(p), title_(worksheet_title_text(p)), list_(worksheet_list_text(p)),
          placements_(worksheet_placements(p)), f_(worksheet_form(o)), sh_(worksheet_sheet(o)),
          index_(index), prefix_(std::move(prefix))
    {
    }

    void puzzle_pages(std::vector<WorksheetPage> &out)
    {
        const double grid_top = title_bottom() + GAP;
        const double grid_bottom = sh_.footer_top - GAP;
        cut_ = worksheet_cut(std::max(1, p_.cols), std::max(1, p_.rows), sh_.right - sh_.left,
                             grid_bottom - grid_top, f_);
        tints_ = worksheet_tints(placements_);
        grids(out, WorksheetPageKind::PUZZLE, prefix_ + title_, false);
        list_pages(out);
    }

    void key_pages(std::vector<WorksheetPage> &out)
    {
        grids(out, WorksheetPageKind::SOLUTION, prefix_ + "SOLUTION: " + title_, true);
    }

  private:
    // A new page with its title line.
    WorksheetPage &page(std::vector<WorksheetPage> &out, WorksheetPageKind kind,
                        const std::string &title)
    {
        out.emplace_back();
        WorksheetPage &pg = out.back();
        pg.kind = kind;
        pg.puzzle = index_;
        for (WorksheetText &t : worksheet_title(title, sh_.left, sh_.right, sh_.top, f_.title))
            pg.texts.push_back(std::move(t));
        return pg;
    }

    // Below the tallest title any of the puzzle's pages can have, so that
    // the grid stands at the same height on all of them.
    double title_bottom() const
    {
        Metrics &m = worksheet_metrics(true);
        double bottom = sh_.top + (m.ascent + m.descent) * f_.title;
        for (const char *kind : {"", "SOLUTION: ", "WORD LIST: "})
            bottom = std::max(
                bottom, worksheet_bottom(worksheet_title(prefix_ + kind + title_ + " (continued)",
                                                         sh_.left, sh_.right, sh_.top, f_.title)
                                             .back()));
        return bottom;
    }

    // The grid's pieces, one to a page, "(continued)" after the first.
    void grids(std::vector<WorksheetPage> &out, WorksheetPageKind kind, const std::string &title,
               bool key)
    {
        const int bands_c = static_cast<int>(cut_.col_starts.size()) - 1;
        const int bands_r = static_cast<int>(cut_.row_starts.size()) - 1;
        bool first = true;
        for (int br = 0; br < bands_r; ++br)
            for (int bc = 0; bc < bands_c; ++bc) {
                WorksheetPage &pg = page(out, kind, first ? title : title + " (continued)");
                first = false;
                const int across = cut_.col_starts[bc + 1] - cut_.col_starts[bc];
                const double x = sh_.left + (sh_.right - sh_.left - across * cut_.cell) / 2;
                const double y = title_bottom() + GAP + cut_.strip + PAD;
                pg.grids.push_back(
                    worksheet_piece(p_, placements_, cut_, bc, br, x, y, key, f_, tints_));
                pg.grids.back().puzzle = index_;
                worksheet_numbers(pg, pg.grids.back(), cut_, f_);
            }
    }

    // The list under the last piece when it fits there whole, else on
    // pages of its own.
    void list_pages(std::vector<WorksheetPage> &out)
    {
        const ListShape s = worksheet_list_shape(list_, sh_.right - sh_.left, f_);
        const int n = static_cast<int>(list_.size());
        const int rows = (n + s.columns - 1) / s.columns;
        const std::string heading = prefix_ + "WORD LIST: " + title_;
        if (!out.empty() && !out.back().grids.empty()) {
            WorksheetPage &last = out.back();
            const WorksheetRect &fr = last.grids.back().frame;
            WorksheetText h = worksheet_centred(heading, sh_.left, sh_.right, fr.y + fr.h + GAP,
                                                f_.heading, true, WorksheetRole::HEADING);
            const double top = worksheet_bottom(h) + TITLE_GAP_AFTER_LIST;
            if (worksheet_list_rows(s, top, sh_.footer_top - GAP) >= rows) {
                last.texts.push_back(h);
                worksheet_list_entries(last, list_, 0, n, s, sh_, top);
                return;
            }
        }
        int from = 0;
        bool first = true;
        do {
            WorksheetPage &pg =
                page(out, WorksheetPageKind::LIST, first ? heading : heading + " (continued)");
            first = false;
            const double top = worksheet_bottom(pg.texts.back()) + GAP;
            const int fit = std::max(1, worksheet_list_rows(s, top, sh_.footer_top - GAP));
            const int taken = std::min(n - from, fit * s.columns);
            worksheet_list_entries(pg, list_, from, taken, s, sh_, top);
            from += taken;
        } while (from < n);
    }

    const Puzzle &p_;
    const std::string title_;
    const std::vector<std::string> list_;
    const std::vector<WorksheetPlacement> placements_;
    const Form &f_;
    Sheet sh_;
    int index_;
    std::string prefix_;
    Cut cut_;
    std::vector<int> tints_;
};

// "page k of n" at the foot of every page.
void worksheet_footers(WorksheetLayout &sheet, const WorksheetOptions &o)
{
    const Sheet sh = worksheet_sheet(o);
    const Form &f = worksheet_form(o);
    const int n = static_cast<int>(sheet.pages.size());
    for (int k = 0; k < n; ++k)
        sheet.pages[k].texts.push_back(
            worksheet_centred("page " + std::to_string(k + 1) + " of " + std::to_string(n), sh.left,
                              sh.right, sh.footer_top, f.footer, false, WorksheetRole::FOOTER));
}

// ---------------------------------------------------------------- book keys

// One key, or one piece of a key, as a block on a shelf: its caption
// above its frame, with room for row numbers at both sides.
struct KeyBlock {
    int puzzle;
    std::string caption;
    Cut cut;
    int band_c, band_r;
    double width, height; // of the whole block
};

// The answer keys at the back of a book, packed left to right and top to
// bottom, several to a page where they fit; a key too large for a page at
// the key's cell size is cut into pieces as the puzzle pages are.
void worksheet_book_keys(std::vector<WorksheetPage> &out,
                         const std::vector<WorksheetBookEntry> &entries, const WorksheetOptions &o)
{
    const Sheet sh = worksheet_sheet(o);
    const Form &f = worksheet_form(o);
    Form kf = f;
    kf.cell_min = kf.cell_max = o.form == WorksheetForm::LARGE ? f.cell_min : 6 * WORKSHEET_MM;
    Metrics &mb = worksheet_metrics(true);
    const double caption_size = f.heading * 0.8;
    const double caption_h = (mb.ascent + mb.descent) * caption_size + 1.5 * WORKSHEET_MM;
    const double top = sh.top + (mb.ascent + mb.descent) * f.title + GAP;
    const double bottom = sh.footer_top - GAP;
    const double width = sh.right - sh.left, height = bottom - top - caption_h;

    std::vector<KeyBlock> blocks;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Puzzle &p = entries[k].puzzle;
        const std::string caption = entries[k].label + ". " + worksheet_title_text(p);
        const Cut cut = worksheet_cut(std::max(1, p.cols), std::max(1, p.rows), width, height, kf);
        for (std::size_t br = 0; br + 1 < cut.row_starts.size(); ++br)
            for (std::size_t bc = 0; bc + 1 < cut.col_starts.size(); ++bc) {
                KeyBlock b{static_cast<int>(k),  caption, cut, static_cast<int>(bc),
                           static_cast<int>(br), 0,       0};
                if (br > 0 || bc > 0)
                    b.caption += " (continued)";
                const int across = cut.col_starts[bc + 1] - cut.col_starts[bc];
                const int down = cut.row_starts[br + 1] - cut.row_starts[br];
                const double grid_w = across * cut.cell + 2 * PAD + 2 * cut.gutter;
                const double text_w =
                    std::min(width, worksheet_text_width(b.caption, caption_size, true));
                b.width = std::max(grid_w, text_w);
                b.height = caption_h + cut.strip + down * cut.cell + 2 * PAD;
                blocks.push_back(b);
            }
    }

    const double gap = GAP;
    WorksheetPage *page = nullptr;
    double x = 0, y = 0, shelf = 0;
    std::size_t shelf_texts = 0, shelf_grids = 0; // where the shelf's items start
    // Centres the finished shelf across the page.
    auto centre_shelf = [&] {
        if (!page)
            return;
        const double shift = (sh.right - (x - gap)) / 2;
        for (std::size_t k = shelf_texts; k < page->texts.size(); ++k)
            page->texts[k].x += shift;
        for (std::size_t k = shelf_grids; k < page->grids.size(); ++k) {
            WorksheetGrid &g = page->grids[k];
            g.x += shift;
            g.frame.x += shift;
            for (WorksheetCell &c : g.cells)
                c.box.x += shift;
            for (WorksheetCapsule &c : g.capsules) {
                c.x1 += shift;
                c.x2 += shift;
            }
        }
    };
    for (const KeyBlock &b : blocks) {
        if (page && x > sh.left && x + b.width > sh.right + 1e-6) {
            centre_shelf();
            x = sh.left;
            y += shelf + gap;
            shelf = 0;
            shelf_texts = page->texts.size();
            shelf_grids = page->grids.size();
        }
        if (!page || y + b.height > bottom + 1e-6) {
            centre_shelf();
            out.emplace_back();
            page = &out.back();
            page->kind = WorksheetPageKind::KEYS;
            page->puzzle = b.puzzle;
            page->texts.push_back(worksheet_centred(
                out.size() > 1 && out[out.size() - 2].kind == WorksheetPageKind::KEYS
                    ? "ANSWER KEYS (continued)"
                    : "ANSWER KEYS",
                sh.left, sh.right, sh.top, f.title, true, WorksheetRole::TITLE));
            x = sh.left;
            y = top;
            shelf = 0;
            shelf_texts = page->texts.size();
            shelf_grids = 0;
        }
        const Puzzle &p = entries[b.puzzle].puzzle;
        const std::vector<WorksheetPlacement> placements = worksheet_placements(p);
        page->texts.push_back(worksheet_centred(b.caption, x, x + b.width, y, caption_size, true,
                                                WorksheetRole::HEADING));
        const int across = b.cut.col_starts[b.band_c + 1] - b.cut.col_starts[b.band_c];
        const double gx = x + (b.width - across * b.cut.cell) / 2;
        const double gy = y + caption_h + b.cut.strip + PAD;
        page->grids.push_back(worksheet_piece(p, placements, b.cut, b.band_c, b.band_r, gx, gy,
                                              true, kf, worksheet_tints(placements)));
        page->grids.back().puzzle = b.puzzle;
        worksheet_numbers(*page, page->grids.back(), b.cut, kf);
        x += b.width + gap;
        shelf = std::max(shelf, b.height);
    }
    centre_shelf();
}
} // namespace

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
    Pager pager(puzzle, options, 0, "");
    // Laid out for the key alone too: the puzzle's pages size the grid.
    std::vector<WorksheetPage> puzzle_pages;
    pager.puzzle_pages(puzzle_pages);
    if (options.sheet)
        sheet.pages = std::move(puzzle_pages);
    if (options.solution)
        pager.key_pages(sheet.pages);
    worksheet_footers(sheet, options);
    return sheet;
}

WorksheetLayout worksheet_book_layout(const std::vector<WorksheetBookEntry> &entries,
                                      const WorksheetOptions &options)
{
    WorksheetLayout sheet;
    sheet.width = worksheet_paper_width(options.paper);
    sheet.height = worksheet_paper_height(options.paper);
    const Sheet sh = worksheet_sheet(options);
    const Form &f = worksheet_form(options);

    // The puzzles first, to learn where each starts; the keys after them.
    std::vector<WorksheetPage> body;
    std::vector<int> starts;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        starts.push_back(static_cast<int>(body.size()));
        Pager pager(entries[k].puzzle, options, static_cast<int>(k), entries[k].label + ". ");
        pager.puzzle_pages(body);
    }
    const int keys_start = static_cast<int>(body.size());
    if (options.solution)
        worksheet_book_keys(body, entries, options);

    // The contents: a line for each puzzle and one for the keys, with the
    // page each starts on; as many contents pages as the lines need.
    Metrics &m = worksheet_metrics(false);
    Metrics &mb = worksheet_metrics(true);
    const double size = f.heading;
    const double pitch = 1.6 * size;
    const double first_top = sh.top + (mb.ascent + mb.descent) * f.title + GAP;
    const int per_page = std::max(
        1, 1 + static_cast<int>((sh.footer_top - GAP - first_top - (m.ascent + m.descent) * size) /
                                pitch));
    const int lines = static_cast<int>(entries.size()) + (options.solution ? 1 : 0);
    const int contents = (lines + per_page - 1) / per_page;
    for (int page = 0; page < contents; ++page) {
        sheet.pages.emplace_back();
        WorksheetPage &pg = sheet.pages.back();
        pg.kind = WorksheetPageKind::CONTENTS;
        pg.texts.push_back(worksheet_centred(page == 0 ? "CONTENTS" : "CONTENTS (continued)",
                                             sh.left, sh.right, sh.top, f.title, true,
                                             WorksheetRole::TITLE));
        for (int k = page * per_page; k < std::min(lines, (page + 1) * per_page); ++k) {
            const bool keys = k == static_cast<int>(entries.size());
            const int at = contents + 1 + (keys ? keys_start : starts[k]);
            const double y = first_top + m.ascent * size + (k - page * per_page) * pitch;
            WorksheetText number =
                worksheet_text(std::to_string(at), 0, y, size, false, WorksheetRole::CONTENTS);
            number.x = sh.right - number.width;
            const double room = number.x - sh.left - 2 * size;
            const std::string line =
                keys ? std::string("ANSWER KEYS")
                     : entries[k].label + ". " + worksheet_title_text(entries[k].puzzle);
            WorksheetText name =
                worksheet_text(line, sh.left, y, worksheet_fit(line, size, false, room), false,
                               WorksheetRole::CONTENTS);
            pg.texts.push_back(name);
            pg.texts.push_back(number);
        }
    }
    for (WorksheetPage &pg : body)
        sheet.pages.push_back(std::move(pg));
    worksheet_footers(sheet, options);
    return sheet;
}
