// The printer stream as paper: an interpreter of the byte stream of one job
// for each printer family (the head's column, the paper's position, the
// modes the control sequences set) and a cairo PDF of the sheets it fills.
#include "platform/dotmatrix.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/cp437.h"
#include "platform/files.h"

namespace
{

// ---------------------------------------------------------------- families

constexpr int ESC = 27;
constexpr int SIXTH_INCH = DOTMATRIX_UNITS / 6; // the spacing at power-up

// Printer codes 2 and 3: the IBM command set.
bool is_ibm(int printer) { return printer == 2 || printer == 3; }
// Printer code 4: the 24-pin head, with its steps of 1/180 inch.
bool is_24pin(int printer) { return printer == 4; }
// Printer codes 1 and 4: the Epson command set with its character tables.
bool is_epson(int printer) { return printer == 1 || printer == 4; }

// One struck character on the endless paper, before it is cut into sheets.
struct Mark {
    long long y;
    int column;
    char32_t glyph;
    bool italic;
    int strikes;
};

// The printer's state while it works through a job.
struct Head {
    int printer = 0;
    int column = 0;
    long long y = DOTMATRIX_TOP;   // paper position of the print line
    long long tof = DOTMATRIX_TOP; // a top of form: form feeds go to its multiples
    int spacing = SIXTH_INCH;
    int ibm_spacing = SIXTH_INCH; // set by IBM ESC A, used from ESC 2 on
    bool high_letters = false;    // ESC 6: 0x80..0x9F print as letters
    bool graphics_table = false;  // Epson ESC t 1: 0xA0..0xFF as code page 437
    bool italic = false;
    bool emphasized = false;
    bool double_strike = false;
    bool underline = false;
    bool auto_line_feed = false; // IBM ESC 5 1: a carriage return feeds a line
    long long sheets = 0;        // sheets form feeds have pushed out
    std::vector<Mark> marks;
};

// The step of ESC 3 n, ESC J n: n/216 inch, on the 24-pin head n/180.
int fine_step(const Head &h) { return is_24pin(h.printer) ? 6 : 5; }

// The step of ESC A n: n/72 inch, on the 24-pin head n/60.
int coarse_step(const Head &h) { return is_24pin(h.printer) ? 18 : 15; }

// ---------------------------------------------------------------- head motion

// Feeds the paper; the head keeps its column.
void line_feed(Head &h, int amount) { h.y += amount; }

// Back to the left margin, and down a line when the IBM switch says so.
void carriage_return(Head &h)
{
    h.column = 0;
    if (h.auto_line_feed)
        line_feed(h, h.spacing);
}

// Ejects the sheet under the head and moves to the next top of form.
void form_feed(Head &h)
{
    long long forms = (h.y - h.tof) / DOTMATRIX_PAGE + 1;
    h.y = h.tof + forms * DOTMATRIX_PAGE;
    h.column = 0;
    // Every sheet before the one now under the head has gone out, blank or not.
    h.sheets = std::max(h.sheets, h.y / DOTMATRIX_PAGE);
}

// Strikes one character at the head and moves it on one column; a line
// that reaches the right margin is printed and continues on the next line.
void strike(Head &h, char32_t glyph, bool italic)
{
    if (h.column >= DOTMATRIX_COLUMNS) {
        h.column = 0;
        line_feed(h, h.spacing);
    }
    int strikes = (h.emphasized || h.double_strike) ? 2 : 1;
    if (glyph != U' ')
        h.marks.push_back(Mark{h.y, h.column, glyph, italic || h.italic, strikes});
    if (h.underline)
        h.marks.push_back(Mark{h.y, h.column, U'_', false, strikes});
    ++h.column;
}

// A printable byte of the job, as the family's character tables have it.
void print_byte(Head &h, unsigned char c)
{
    if (c >= 0x80 && c < 0xA0) {
        if (h.high_letters)
            strike(h, cp437_to_unicode(c), false);
        return;
    }
    if (c >= 0xA0 && is_epson(h.printer) && !h.graphics_table) {
        // The italic table: the upper half repeats the lower one, leaning.
        unsigned char low = c - 0x80;
        if (low < 0x7F)
            strike(h, low, true);
        return;
    }
    strike(h, cp437_to_unicode(c), false);
}

// ESC @: the power-up modes, with the current line as the top of form.
void reset(Head &h)
{
    h.spacing = SIXTH_INCH;
    h.ibm_spacing = SIXTH_INCH;
    h.high_letters = h.graphics_table = h.italic = false;
    h.emphasized = h.double_strike = h.underline = h.auto_line_feed = false;
    h.tof = h.y;
}

// ---------------------------------------------------------------- escape sequences

// Bytes of the data block n1 + 256 n2 that follows two count bytes at p.
long long block(const unsigned char *p) { return p[0] + 256LL * p[1]; }

// Commands followed by one parameter byte, in each command set.
constexpr std::string_view ibm_one = "3AJ-WSIUN_5Pxt^";
constexpr std::string_view epson_one = "3AJj-WSIUNxtRlQ!kprqwsai/+% \x19";

bool one_parameter(std::string_view set, unsigned char cmd)
{
    return set.find(static_cast<char>(cmd)) != std::string_view::npos;
}

// Length of the escape sequence at p (ESC included) for the head's family,
// or -1 when the job ends inside it.  Sequences the family does not know
// are two bytes long: the printer drops them and goes on.
long long sequence_length(const Head &h, const unsigned char *p, long long avail)
{
    if (avail < 2)
        return -1;
    unsigned char cmd = p[1];
    auto fixed = [&](long long n) { return avail >= n ? n : -1; };
    // Bytes up to and including a NUL, from offset start.
    auto to_nul = [&](long long start) -> long long {
        for (long long k = start; k < avail; ++k)
            if (p[k] == 0)
                return k + 1;
        return -1;
    };
    // Two count bytes at offset start, then count * per bytes of data.
    auto counted = [&](long long start, long long per) -> long long {
        if (avail < start + 2)
            return -1;
        return fixed(start + 2 + block(p + start) * per);
    };

    if (is_ibm(h.printer)) {
        if (one_parameter(ibm_one, cmd))
            return fixed(3);
        switch (cmd) {
        case 'C':
            if (avail < 3)
                return -1;
            return fixed(p[2] == 0 ? 4 : 3);
        case 'X':
            return fixed(4);
        case 'B':
        case 'D':
            return to_nul(2);
        case 'K':
        case 'L':
        case 'Y':
        case 'Z':
        case '\\':
        case '=':
            return counted(2, 1);
        case '[':
            return counted(3, 1);
        default:
            return 2;
        }
    }

    if (one_parameter(epson_one, cmd))
        return fixed(3);
    switch (cmd) {
    case 'C':
        if (avail < 3)
            return -1;
        return fixed(p[2] == 0 ? 4 : 3);
    case 'e':
    case 'f':
    case '$':
    case '\\':
    case 'c':
    case '?':
        return fixed(4);
    case ':':
        return fixed(5);
    case 'B':
    case 'D':
        return to_nul(2);
    case 'b':
        return to_nul(3);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
        return counted(2, 1);
    case '*': {
        if (avail < 3)
            return -1;
        long long per = p[2] >= 64 ? 6 : p[2] >= 32 ? 3 : 1;
        return counted(3, per);
    }
    case '^':
        return counted(3, 2);
    case '(':
        return counted(3, 1);
    case '&': {
        // Characters n..m, each an attribute and its columns.
        if (avail < 5)
            return -1;
        long long chars = p[4] >= p[3] ? p[4] - p[3] + 1 : 0;
        if (!is_24pin(h.printer))
            return fixed(5 + chars * 12);
        long long k = 5;
        for (long long c = 0; c < chars; ++c) {
            if (avail < k + 3)
                return -1;
            k += 3 + 3LL * p[k + 1];
        }
        return fixed(k);
    }
    default:
        return 2;
    }
}

// Carries out a complete escape sequence of len bytes at p.
void escape(Head &h, const unsigned char *p, long long len)
{
    unsigned char cmd = p[1];
    unsigned char n = len > 2 ? p[2] : 0;
    bool ibm = is_ibm(h.printer);
    switch (cmd) {
    case '0':
        h.spacing = DOTMATRIX_UNITS / 8;
        break;
    case '1':
        h.spacing = 7 * DOTMATRIX_UNITS / 72;
        break;
    case '2':
        h.spacing = ibm ? h.ibm_spacing : SIXTH_INCH;
        break;
    case '3':
        h.spacing = n * fine_step(h);
        break;
    case '+':
        h.spacing = n * DOTMATRIX_UNITS / 360;
        break;
    case 'A':
        if (ibm)
            h.ibm_spacing = n * 15;
        else
            h.spacing = n * coarse_step(h);
        break;
    case 'J':
        line_feed(h, n * fine_step(h));
        break;
    case '4':
        if (ibm)
            h.tof = h.y;
        else
            h.italic = true;
        break;
    case '5':
        if (ibm)
            h.auto_line_feed = n & 1;
        else
            h.italic = false;
        break;
    case '6':
        h.high_letters = true;
        break;
    case '7':
        h.high_letters = false;
        break;
    case 't':
        h.graphics_table = n != 0 && n != '0';
        break;
    case 'E':
        h.emphasized = true;
        break;
    case 'F':
        h.emphasized = false;
        break;
    case 'G':
        h.double_strike = true;
        break;
    case 'H':
        h.double_strike = false;
        break;
    case '-':
        h.underline = n & 1;
        break;
    case '@':
        if (!ibm)
            reset(h);
        break;
    case '^':
        // IBM: one character from the full chart, control codes included.
        if (ibm)
            strike(h, cp437_to_unicode(n), false);
        break;
    case '\\':
        // IBM: a run of characters from the full chart.
        if (ibm)
            for (long long k = 4; k < len; ++k)
                strike(h, cp437_to_unicode(p[k]), false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- job to sheets

// Works through the job byte by byte.
void interpret(Head &h, const std::string &job)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(job.data());
    long long size = static_cast<long long>(job.size());
    long long k = 0;
    while (k < size) {
        unsigned char c = bytes[k];
        if (c == ESC) {
            long long len = sequence_length(h, bytes + k, size - k);
            if (len < 0)
                return; // the job ends inside a sequence: nothing more to print
            escape(h, bytes + k, len);
            k += len;
            continue;
        }
        ++k;
        switch (c) {
        case '\b':
            if (h.column > 0)
                --h.column;
            break;
        case '\t':
            h.column = std::min(DOTMATRIX_COLUMNS, (h.column / 8 + 1) * 8);
            break;
        case '\n':
        case '\v':
            line_feed(h, h.spacing);
            break;
        case '\f':
            form_feed(h);
            break;
        case '\r':
            carriage_return(h);
            break;
        default:
            if (c >= 0x20 && c != 0x7F)
                print_byte(h, c);
            break;
        }
    }
}

// Adds up the strikes that landed on the same place.
std::vector<Mark> merge(std::vector<Mark> marks)
{
    std::sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) {
        if (a.y != b.y)
            return a.y < b.y;
        if (a.column != b.column)
            return a.column < b.column;
        if (a.glyph != b.glyph)
            return a.glyph < b.glyph;
        return a.italic < b.italic;
    });
    std::vector<Mark> out;
    for (const Mark &m : marks) {
        if (!out.empty() && out.back().y == m.y && out.back().column == m.column &&
            out.back().glyph == m.glyph && out.back().italic == m.italic)
            out.back().strikes += m.strikes;
        else
            out.push_back(m);
    }
    return out;
}

// ---------------------------------------------------------------- drawing

constexpr double POINTS_PER_UNIT = 72.0 / DOTMATRIX_UNITS;
constexpr double CELL_WIDTH = 72.0 / 10; // 10 characters per inch
constexpr double LEFT = DOTMATRIX_LEFT_INCH * 72;
constexpr double DOT = 0.9;        // stroke width: one dot of the head
constexpr double BOLD_SHIFT = 0.5; // the second strike lands a little to the right

// Where letters sit in the print line, as fractions of its height.
constexpr double CAP_TOP = 0.2;
constexpr double BASELINE = 0.8;
// Letter shapes: DejaVu Sans Mono, squeezed into the 10-cpi cell.
constexpr double ADVANCE_EM = 0.602; // the face's advance, in ems
constexpr double CAP_EM = 0.729;     // its capital height
constexpr double EM_X = 11.0;        // horizontal size, points
constexpr const char *FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// The characters drawn as lines across the head's full height.
bool is_stroke(char32_t g)
{
    return g == U'_' || g == U'|' || g == U'[' || g == U']' || g == U'/' || g == U'\\';
}

// Adds the lines of one stroke character at cell (x, y) of height hgt.
void stroke_path(cairo_t *cr, char32_t g, double x, double y, double hgt)
{
    double w = CELL_WIDTH, d = DOT / 2;
    double mid = x + w / 2, top = y + d, bottom = y + hgt - d;
    // A bracket's upper arm sits where the underscores of a line 23/216
    // inch above it land, one step below the top pin.
    double arm = top + 72.0 / 216;
    switch (g) {
    case U'_':
        // Half a cell past each end, to meet a bar or bracket beside it.
        cairo_move_to(cr, x - w / 2, bottom);
        cairo_line_to(cr, x + 1.5 * w, bottom);
        break;
    case U'|':
        cairo_move_to(cr, mid, top);
        cairo_line_to(cr, mid, bottom);
        break;
    case U'[':
        cairo_move_to(cr, x + w, arm);
        cairo_line_to(cr, mid, arm);
        cairo_line_to(cr, mid, bottom);
        cairo_line_to(cr, x + w, bottom);
        break;
    case U']':
        cairo_move_to(cr, x, arm);
        cairo_line_to(cr, mid, arm);
        cairo_line_to(cr, mid, bottom);
        cairo_line_to(cr, x, bottom);
        break;
    case U'/':
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x + w, top);
        break;
    case U'\\':
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w, bottom);
        break;
    default:
        break;
    }
}

// The face of the letters, loaded once from Debian's DejaVu files through
// FreeType; null when the file is missing (cairo's own lookup then).
cairo_font_face_t *dotmatrix_face()
{
    static cairo_font_face_t *face = [] {
        static FT_Library library;
        static FT_Face ft_face;
        if (FT_Init_FreeType(&library) != 0)
            return static_cast<cairo_font_face_t *>(nullptr);
        if (FT_New_Face(library, FONT_FILE, 0, &ft_face) != 0)
            return static_cast<cairo_font_face_t *>(nullptr);
        cairo_font_face_t *f = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
        if (cairo_font_face_status(f) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(f);
            return static_cast<cairo_font_face_t *>(nullptr);
        }
        return f;
    }();
    return face;
}

// The letters of one sheet, with their glyphs looked up once per character.
class Lettering
{
  public:
    Lettering(cairo_t *cr, double hgt) : cr_(cr), hgt_(hgt)
    {
        if (cairo_font_face_t *face = dotmatrix_face())
            cairo_set_font_face(cr, face);
        else
            cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
        em_y_ = (BASELINE - CAP_TOP) * hgt / CAP_EM;
    }

    // Draws a run of letters of one print line in one slant.
    void run(const std::vector<const DotmatrixStrike *> &run, bool italic, bool bold_pass)
    {
        cairo_matrix_t m;
        cairo_matrix_init(&m, EM_X, 0, italic ? -0.2 * em_y_ : 0, em_y_, 0, 0);
        cairo_set_font_matrix(cr_, &m);
        glyphs_.clear();
        clusters_.clear();
        text_.clear();
        double shift = (CELL_WIDTH - ADVANCE_EM * EM_X) / 2 + (bold_pass ? BOLD_SHIFT : 0);
        for (const DotmatrixStrike *s : run) {
            cairo_glyph_t g;
            g.index = index(s->glyph);
            g.x = LEFT + s->column * CELL_WIDTH + shift;
            g.y = s->y * POINTS_PER_UNIT + BASELINE * hgt_;
            glyphs_.push_back(g);
            std::size_t before = text_.size();
            utf8_append(text_, s->glyph);
            clusters_.push_back(cairo_text_cluster_t{static_cast<int>(text_.size() - before), 1});
        }
        if (glyphs_.empty())
            return;
        if (bold_pass)
            cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
        else
            cairo_show_text_glyphs(cr_, text_.data(), static_cast<int>(text_.size()),
                                   glyphs_.data(), static_cast<int>(glyphs_.size()),
                                   clusters_.data(), static_cast<int>(clusters_.size()),
                                   cairo_text_cluster_flags_t(0));
    }

  private:
    unsigned long index(char32_t c)
    {
        auto found = cache_.find(c);
        if (found != cache_.end())
            return found->second;
        std::string utf8;
        utf8_append(utf8, c);
        cairo_glyph_t *glyphs = nullptr;
        int count = 0;
        unsigned long index = 0;
        if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), 0, 0, utf8.data(),
                                             static_cast<int>(utf8.size()), &glyphs, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0)
            index = glyphs[0].index;
        cairo_glyph_free(glyphs);
        cache_[c] = index;
        return index;
    }

    cairo_t *cr_;
    double hgt_;
    double em_y_;
    std::unordered_map<char32_t, unsigned long> cache_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string text_;
};

// Draws one sheet: the strokes as lines, the letters from the font.
void draw_page(cairo_t *cr, const DotmatrixPage &page, int printer)
{
    double hgt = dotmatrix_cell_height(printer) * POINTS_PER_UNIT;
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);

    // Strokes: a second pass for what was struck twice.
    cairo_set_line_width(cr, DOT);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        for (const DotmatrixStrike &s : page.strikes)
            if (is_stroke(s.glyph) && s.strikes > pass)
                stroke_path(cr, s.glyph, LEFT + s.column * CELL_WIDTH + pass * BOLD_SHIFT,
                            s.y * POINTS_PER_UNIT, hgt);
        cairo_stroke(cr);
    }

    // Letters, one run per print line and slant.
    Lettering letters(cr, hgt);
    std::vector<const DotmatrixStrike *> upright, leaning;
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t k = 0;
        while (k < page.strikes.size()) {
            upright.clear();
            leaning.clear();
            std::size_t e = k;
            for (; e < page.strikes.size() && page.strikes[e].y == page.strikes[k].y; ++e) {
                const DotmatrixStrike &s = page.strikes[e];
                if (!is_stroke(s.glyph) && s.strikes > pass)
                    (s.italic ? leaning : upright).push_back(&s);
            }
            letters.run(upright, false, pass == 1);
            letters.run(leaning, true, pass == 1);
            k = e;
        }
    }
}

// cairo's write callback: every byte to the file, or the failure kept.
cairo_status_t sink_write(void *closure, const unsigned char *data, unsigned int length)
{
    return static_cast<FilesBuffer *>(closure)->add(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

Status dotmatrix_code_ok(int printer)
{
    if (printer < 0 || printer > 4)
        return Status::fail("printer code " + std::to_string(printer) + " is not one of 0 to 4");
    return Status();
}

} // namespace

std::vector<DotmatrixPage> dotmatrix_layout(const std::string &job, int printer)
{
    Head h;
    h.printer = (printer >= 0 && printer <= 4) ? printer : 0;
    interpret(h, job);

    std::vector<Mark> marks = merge(std::move(h.marks));
    long long sheets = h.sheets;
    int hgt = dotmatrix_cell_height(h.printer);
    for (const Mark &m : marks)
        sheets = std::max(sheets, (m.y + hgt - 1) / DOTMATRIX_PAGE + 1);

    std::vector<DotmatrixPage> pages(static_cast<std::size_t>(sheets));
    for (const Mark &m : marks) {
        long long sheet = m.y / DOTMATRIX_PAGE;
        int y = static_cast<int>(m.y - sheet * DOTMATRIX_PAGE);
        pages[sheet].strikes.push_back(DotmatrixStrike{m.column, y, m.glyph, m.italic, m.strikes});
        // A line across the perforation prints on both sheets.
        if (y + hgt > DOTMATRIX_PAGE)
            pages[sheet + 1].strikes.push_back(
                DotmatrixStrike{m.column, y - DOTMATRIX_PAGE, m.glyph, m.italic, m.strikes});
    }
    for (DotmatrixPage &p : pages)
        std::stable_sort(p.strikes.begin(), p.strikes.end(),
                         [](const DotmatrixStrike &a, const DotmatrixStrike &b) {
                             return a.y != b.y ? a.y < b.y : a.column < b.column;
                         });
    return pages;
}

int dotmatrix_cell_height(int printer)
{
    // Nine pins 1/72 inch apart, or twenty-four 1/180 inch apart.
    return is_24pin(printer) ? 24 * DOTMATRIX_UNITS / 180 : 9 * DOTMATRIX_UNITS / 72;
}

Status dotmatrix_render_pdf(const std::string &job, int printer, int fd, const std::string &name)
{
    if (Status st = dotmatrix_code_ok(printer); !st)
        return st;
    std::vector<DotmatrixPage> pages = dotmatrix_layout(job, printer);
    if (pages.empty())
        pages.emplace_back(); // a job that prints nothing still gives a sheet

    FilesBuffer sink(fd);
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(
        sink_write, &sink, DOTMATRIX_WIDTH_INCH * 72, DOTMATRIX_PAGE * POINTS_PER_UNIT);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "gridgen");
    cairo_t *cr = cairo_create(surface);
    for (const DotmatrixPage &page : pages) {
        draw_page(cr, page, printer);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (Status written = sink.finish(); !written)
        return Status::fail(name + ": " + written.why());
    if (status != CAIRO_STATUS_SUCCESS)
        return Status::fail(name + ": " + cairo_status_to_string(status));
    return Status();
}

Status dotmatrix_write_pdf(const std::string &job, int printer, const std::string &pdf_path)
{
    if (Status st = dotmatrix_code_ok(printer); !st)
        return st;
    return files_write_to(pdf_path, pdf_path,
                          [&](int fd) { return dotmatrix_render_pdf(job, printer, fd, pdf_path); });
}
