// The worksheet drawn with cairo into a PDF: the pages of the layout, one
// set per copy, each page written out as soon as it is drawn, the letters
// in DejaVu Sans (Bold in large print), the answer key's capsules as
// translucent tints with thin outlines under the letters, a shape's
// outline in place of the frame, and the message's cells in a tint of
// their own.
#include <algorithm>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/cp437.h"
#include "platform/files.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

namespace
{

// ---------------------------------------------------------------- faces

// The cairo face of DejaVu Sans (Bold), made once from the layout's
// FreeType face, so that what is drawn is what was measured.
cairo_font_face_t *worksheet_face(bool bold)
{
    static cairo_font_face_t *faces[2] = {nullptr, nullptr};
    static bool made[2] = {false, false};
    const int k = bold ? 1 : 0;
    if (!made[k]) {
        made[k] = true;
        if (FT_Face ft = worksheet_ft_face(bold)) {
            cairo_font_face_t *f = cairo_ft_font_face_create_for_ft_face(ft, 0);
            if (cairo_font_face_status(f) == CAIRO_STATUS_SUCCESS)
                faces[k] = f;
            else
                cairo_font_face_destroy(f);
        }
    }
    return faces[k];
}

void worksheet_use_face(cairo_t *cr, bool bold)
{
    if (cairo_font_face_t *f = worksheet_face(bold))
        cairo_set_font_face(cr, f);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// ---------------------------------------------------------------- drawing

// The tints of crossing capsules: fill and outline.
struct Tint {
    double r, g, b;
};
constexpr Tint TINTS[WORKSHEET_TINTS] = {
    {0.95, 0.75, 0.10}, // amber
    {0.20, 0.55, 0.90}, // blue
    {0.30, 0.75, 0.35}, // green
    {0.90, 0.35, 0.55}, // rose
};
constexpr double FILL_ALPHA = 0.22;
constexpr double FILLER_GREY = 0.68;
// The hidden message's cells on the key: a violet of a hue none of the
// capsules has, a square where a capsule is round, and dark letters where
// the filler's are grey, so that it stands apart in colour and in grey.
constexpr Tint MESSAGE_TINT = {0.55, 0.30, 0.85};
constexpr double MESSAGE_ALPHA = 0.30;
constexpr Tint MESSAGE_LETTER = {0.33, 0.12, 0.55};
constexpr double OUTLINE_GREY = 0.2;
constexpr double CAP_HEIGHT = 0.729; // DejaVu Sans, in ems

// The lines of text of a page, as runs of glyphs: one run for all the
// lines of one face, size and grey, placed with the advances they were
// measured with.
void worksheet_draw_texts(cairo_t *cr, const std::vector<WorksheetText> &texts)
{
    std::vector<bool> drawn(texts.size(), false);
    std::vector<cairo_glyph_t> glyphs;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (drawn[k])
            continue;
        const WorksheetText &style = texts[k];
        worksheet_use_face(cr, style.bold);
        cairo_set_font_size(cr, style.size);
        cairo_set_source_rgb(cr, style.grey, style.grey, style.grey);
        FT_Face ft = worksheet_ft_face(style.bold);
        glyphs.clear();
        for (std::size_t e = k; e < texts.size(); ++e) {
            const WorksheetText &t = texts[e];
            if (drawn[e] || t.bold != style.bold || t.size != style.size || t.grey != style.grey)
                continue;
            drawn[e] = true;
            if (!ft) {
                cairo_move_to(cr, t.x, t.y);
                cairo_show_text(cr, t.text.c_str());
                continue;
            }
            double x = t.x;
            for (char32_t c : worksheet_chars(t.text)) {
                glyphs.push_back(cairo_glyph_t{FT_Get_Char_Index(ft, c), x, t.y});
                x += worksheet_advance(c, t.bold) * t.size;
            }
        }
        if (!glyphs.empty())
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
}

// The outline of a capsule: two half circles joined by straight sides, each
// half circle as two quarter-circle curves (cheaper in the PDF than arcs).
void worksheet_capsule_path(cairo_t *cr, const WorksheetCapsule &c)
{
    constexpr double KAPPA = 0.5522847498; // control distance of a quarter circle
    double ux = c.x2 - c.x1, uy = c.y2 - c.y1;
    const double len = std::hypot(ux, uy);
    if (len > 0) {
        ux /= len;
        uy /= len;
    } else {
        ux = 1;
        uy = 0;
    }
    const double r = c.radius, k = KAPPA * c.radius;
    const double nx = -uy, ny = ux; // the side to the left of the run
    cairo_move_to(cr, c.x1 + nx * r, c.y1 + ny * r);
    cairo_line_to(cr, c.x2 + nx * r, c.y2 + ny * r);
    // Round the far end: left side, tip, right side.
    cairo_curve_to(cr, c.x2 + nx * r + ux * k, c.y2 + ny * r + uy * k, c.x2 + ux * r + nx * k,
                   c.y2 + uy * r + ny * k, c.x2 + ux * r, c.y2 + uy * r);
    cairo_curve_to(cr, c.x2 + ux * r - nx * k, c.y2 + uy * r - ny * k, c.x2 - nx * r + ux * k,
                   c.y2 - ny * r + uy * k, c.x2 - nx * r, c.y2 - ny * r);
    cairo_line_to(cr, c.x1 - nx * r, c.y1 - ny * r);
    cairo_curve_to(cr, c.x1 - nx * r - ux * k, c.y1 - ny * r - uy * k, c.x1 - ux * r - nx * k,
                   c.y1 - uy * r - ny * k, c.x1 - ux * r, c.y1 - uy * r);
    cairo_curve_to(cr, c.x1 - ux * r + nx * k, c.y1 - uy * r + ny * k, c.x1 + nx * r - ux * k,
                   c.y1 + ny * r - uy * k, c.x1 + nx * r, c.y1 + ny * r);
    cairo_close_path(cr);
}

void worksheet_rounded_rect(cairo_t *cr, const WorksheetRect &r, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The letters of the cells (of the word cells only, of the filler only, or
// of the message only, as which says), as one run of glyphs; the PDF maps
// each glyph back to its letter through the font.
enum class Letters { ALL, WORDS, FILLER, MESSAGE };

bool worksheet_letter_of(const WorksheetCell &c, Letters which)
{
    switch (which) {
    case Letters::ALL:
        return true;
    case Letters::WORDS:
        return !c.filler;
    case Letters::FILLER:
        return c.filler && !c.message;
    case Letters::MESSAGE:
        return c.message;
    }
    return false;
}

void worksheet_draw_letters(cairo_t *cr, const WorksheetGrid &g, Letters which)
{
    FT_Face ft = worksheet_ft_face(g.bold);
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(g.cells.size());
    const double lift = CAP_HEIGHT * g.letter_size / 2;
    for (const WorksheetCell &c : g.cells) {
        if (!worksheet_letter_of(c, which) || c.letter == U' ' || c.letter == 0)
            continue;
        const double cx = c.box.x + c.box.w / 2, cy = c.box.y + c.box.h / 2;
        const double advance = worksheet_advance(c.letter, g.bold) * g.letter_size;
        if (!ft) {
            std::string letter;
            utf8_append(letter, c.letter);
            cairo_move_to(cr, cx - advance / 2, cy + lift);
            cairo_show_text(cr, letter.c_str());
            continue;
        }
        glyphs.push_back(
            cairo_glyph_t{FT_Get_Char_Index(ft, c.letter), cx - advance / 2, cy + lift});
    }
    if (!glyphs.empty())
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

// The message's cells on the key, each a square a little inside its cell.
void worksheet_draw_message_cells(cairo_t *cr, const WorksheetGrid &g)
{
    const double inset = g.cell * 0.08;
    bool any = false;
    for (const WorksheetCell &c : g.cells)
        if (c.message) {
            worksheet_rounded_rect(cr,
                                   WorksheetRect{c.box.x + inset, c.box.y + inset,
                                                 c.box.w - 2 * inset, c.box.h - 2 * inset},
                                   g.cell * 0.12);
            any = true;
        }
    if (!any)
        return;
    const Tint &t = MESSAGE_TINT;
    cairo_set_source_rgba(cr, t.r, t.g, t.b, MESSAGE_ALPHA);
    cairo_fill(cr);
}

// A shape's outline: one line along the runs, the corners squared by the
// caps, and the runs where the shape goes on in another piece dashed.
void worksheet_draw_outline(cairo_t *cr, const WorksheetGrid &g)
{
    const double width = std::clamp(g.cell * 0.06, 0.9, 1.6);
    cairo_save(cr);
    cairo_set_source_rgb(cr, OUTLINE_GREY, OUTLINE_GREY, OUTLINE_GREY);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_width(cr, width);
    for (const WorksheetSegment &s : g.outline)
        if (!s.cut) {
            cairo_move_to(cr, s.x1, s.y1);
            cairo_line_to(cr, s.x2, s.y2);
        }
    cairo_stroke(cr);
    const double dash[2] = {2 * width, 2 * width};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, width * 0.6);
    for (const WorksheetSegment &s : g.outline)
        if (s.cut) {
            cairo_move_to(cr, s.x1, s.y1);
            cairo_line_to(cr, s.x2, s.y2);
        }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The room a key's capsules are drawn in: the frame, or a shape's cells
// (a rectangle a run of cells along a row), so that no tint crosses the
// outline where a capsule passes a corner of a cell outside the shape or
// runs on into another piece.
void worksheet_clip_capsules(cairo_t *cr, const WorksheetGrid &g)
{
    if (!g.shaped) {
        cairo_rectangle(cr, g.frame.x, g.frame.y, g.frame.w, g.frame.h);
    } else {
        for (std::size_t k = 0; k < g.cells.size();) {
            const WorksheetCell &first = g.cells[k];
            std::size_t e = k + 1;
            while (e < g.cells.size() && g.cells[e].row == first.row &&
                   g.cells[e].col == g.cells[e - 1].col + 1)
                ++e;
            const WorksheetRect &last = g.cells[e - 1].box;
            cairo_rectangle(cr, first.box.x, first.box.y, last.x + last.w - first.box.x,
                            first.box.h);
            k = e;
        }
    }
    cairo_clip(cr);
}

void worksheet_draw_grid(cairo_t *cr, const WorksheetGrid &g)
{
    if (g.key)
        worksheet_draw_message_cells(cr, g);
    if (g.key && !g.capsules.empty()) {
        cairo_save(cr);
        worksheet_clip_capsules(cr, g);
        // Fills first, outlines over them: where capsules cross, every
        // outline stays visible and the tints mix.  A fill is its run
        // stroked as wide as the capsule with round ends; one path per tint
        // keeps the PDF small (capsules of one tint seldom touch).
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2 * g.capsules.front().radius);
        for (int tint = 0; tint < WORKSHEET_TINTS; ++tint) {
            const Tint &t = TINTS[tint];
            for (const WorksheetCapsule &c : g.capsules)
                if (c.tint == tint) {
                    cairo_move_to(cr, c.x1, c.y1);
                    cairo_line_to(cr, c.x2, c.y2);
                }
            cairo_set_source_rgba(cr, t.r, t.g, t.b, FILL_ALPHA);
            cairo_stroke(cr);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, std::max(0.5, g.cell * 0.035));
        for (int tint = 0; tint < WORKSHEET_TINTS; ++tint) {
            const Tint &t = TINTS[tint];
            for (const WorksheetCapsule &c : g.capsules)
                if (c.tint == tint)
                    worksheet_capsule_path(cr, c);
            cairo_set_source_rgb(cr, t.r * 0.7, t.g * 0.7, t.b * 0.7);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }

    if (g.shaped) {
        worksheet_draw_outline(cr, g);
    } else {
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, 0.8);
        worksheet_rounded_rect(cr, g.frame, std::min(2 * WORKSHEET_MM, g.frame.h / 4));
        cairo_stroke(cr);
    }

    worksheet_use_face(cr, g.bold);
    cairo_set_font_size(cr, g.letter_size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (!g.key) {
        worksheet_draw_letters(cr, g, Letters::ALL);
        return;
    }
    worksheet_draw_letters(cr, g, Letters::WORDS);
    cairo_set_source_rgb(cr, FILLER_GREY, FILLER_GREY, FILLER_GREY);
    worksheet_draw_letters(cr, g, Letters::FILLER);
    cairo_set_source_rgb(cr, MESSAGE_LETTER.r, MESSAGE_LETTER.g, MESSAGE_LETTER.b);
    worksheet_draw_letters(cr, g, Letters::MESSAGE);
}

void worksheet_draw_page(cairo_t *cr, const WorksheetPage &page)
{
    for (const WorksheetGrid &g : page.grids)
        worksheet_draw_grid(cr, g);
    worksheet_draw_texts(cr, page.texts);
}

// ---------------------------------------------------------------- output

// cairo's write callback: the bytes to the descriptor, or the failure kept.
cairo_status_t worksheet_sink(void *closure, const unsigned char *data, unsigned int length)
{
    return static_cast<FilesBuffer *>(closure)->add(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

// A PDF being written to a descriptor, a page at a time.
class Pdf
{
  public:
    Pdf(int fd, const std::string &title, double width, double height) : sink_(fd)
    {
        surface_ = cairo_pdf_surface_create_for_stream(worksheet_sink, &sink_, width, height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "gridgen");
        if (!title.empty())
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cr_ = cairo_create(surface_);
    }
    ~Pdf()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Pdf(const Pdf &) = delete;
    Pdf &operator=(const Pdf &) = delete;

    // Draws a page and hands it to the descriptor.
    void page(const WorksheetPage &pg)
    {
        if (pg.width > 0 && pg.height > 0)
            cairo_pdf_surface_set_size(surface_, pg.width, pg.height);
        worksheet_draw_page(cr_, pg);
        cairo_show_page(cr_);
    }

    // False once drawing or writing has failed.
    bool good() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

    // Ends the PDF; how the writing went.
    Status finish()
    {
        cairo_surface_finish(surface_);
        const cairo_status_t status = cairo_surface_status(surface_);
        if (Status written = sink_.finish(); !written)
            return written;
        if (status != CAIRO_STATUS_SUCCESS)
            return Status::fail(cairo_status_to_string(status));
        return Status();
    }

  private:
    FilesBuffer sink_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
};

// The sets of pages, one after the other, as a PDF into fd.
Status worksheet_render(const std::vector<const WorksheetLayout *> &sets, const std::string &title,
                        int fd)
{
    const double width = sets.empty() ? 595 : sets.front()->width;
    const double height = sets.empty() ? 842 : sets.front()->height;
    Pdf pdf(fd, title, width, height);
    for (const WorksheetLayout *sheet : sets)
        for (const WorksheetPage &page : sheet->pages)
            if (pdf.good())
                pdf.page(page);
    return pdf.finish();
}

Status worksheet_nothing()
{
    return Status::fail("there is nothing to print: neither the sheet nor the answer key");
}

// worksheet_write_sets, with the pages of the first set in *pages when
// it is written.
Status worksheet_write_counted(const Puzzle &puzzle, const WorksheetOptions &options,
                               const std::vector<bool> &solutions, int fd, int *pages)
{
    if (Status s = worksheet_check(puzzle); !s.ok())
        return s;
    if (solutions.empty())
        return Status::fail("no copy to print");
    WorksheetOptions with = options, without = options;
    with.solution = true;
    without.solution = false;
    WorksheetLayout keyed, plain;
    bool any_key = false, any_plain = false;
    for (bool key : solutions)
        (key ? any_key : any_plain) = true;
    if (any_plain && !options.sheet)
        return worksheet_nothing();
    if (any_key)
        keyed = worksheet_layout(puzzle, with);
    if (any_plain)
        plain = worksheet_layout(puzzle, without);
    std::vector<const WorksheetLayout *> sets;
    for (bool key : solutions)
        sets.push_back(key ? &keyed : &plain);
    Status s = worksheet_render(sets, worksheet_title_text(puzzle), fd);
    if (s && pages)
        *pages = static_cast<int>(sets.front()->pages.size());
    return s;
}

} // namespace

Status worksheet_write_pdf(const Puzzle &puzzle, const WorksheetOptions &options, int fd,
                           int *pages)
{
    return worksheet_write_counted(puzzle, options,
                                   std::vector<bool>(std::max(1, options.copies), options.solution),
                                   fd, pages);
}

Status worksheet_write_sets(const Puzzle &puzzle, const WorksheetOptions &options,
                            const std::vector<bool> &solutions, int fd)
{
    return worksheet_write_counted(puzzle, options, solutions, fd, nullptr);
}

// ---------------------------------------------------------------- books

struct WorksheetBook::Writer {
    WorksheetOptions options;
    WorksheetBookLayout layout;
    explicit Writer(const WorksheetOptions &o) : options(o), layout(o) {}
};

WorksheetBook::WorksheetBook(const WorksheetOptions &options)
    : writer_(std::make_unique<Writer>(options))
{
}

WorksheetBook::~WorksheetBook() = default;

Status WorksheetBook::add(const std::string &label, const Puzzle &puzzle)
{
    if (Status s = worksheet_check(puzzle); !s.ok())
        return Status::fail(label + ": " + s.why());
    writer_->layout.add(label, puzzle);
    return Status();
}

int WorksheetBook::puzzles() const { return writer_->layout.puzzles(); }

int WorksheetBook::page_count() const
{
    return page_count({writer_->options.sheet, writer_->options.solution});
}

int WorksheetBook::page_count(WorksheetParts parts) const
{
    return writer_->layout.page_count(parts);
}

Status WorksheetBook::write(int fd, int *pages) const
{
    return write(fd, {writer_->options.sheet, writer_->options.solution}, pages);
}

Status WorksheetBook::write(int fd, WorksheetParts parts, int *pages) const
{
    if (puzzles() == 0)
        return Status::fail("the book has no puzzles");
    if (!parts.sheet && !parts.solution)
        return worksheet_nothing();
    const WorksheetOptions &o = writer_->options;
    Pdf pdf(fd, "", worksheet_paper_width(o.paper), worksheet_paper_height(o.paper));
    int drawn = 0; // of the first set
    for (int copy = 0; copy < std::max(1, o.copies) && pdf.good(); ++copy)
        (void)writer_->layout.pages(
            parts,
            [&](const WorksheetPage &pg) {
                drawn += copy == 0;
                pdf.page(pg);
            },
            [&] { return pdf.good(); });
    Status s = pdf.finish();
    if (s && pages)
        *pages = drawn;
    return s;
}

Status worksheet_write_book(const std::vector<WorksheetBookEntry> &entries,
                            const WorksheetOptions &options, int fd)
{
    WorksheetBook book(options);
    for (const WorksheetBookEntry &e : entries)
        if (Status s = book.add(e.label, e.puzzle); !s.ok())
            return s;
    return book.write(fd);
}
