// What every page of a worksheet must keep, whatever the puzzle: nothing
// outside the margins, no line of text over another or over a grid, no
// grid over another, every cell inside its grid's frame, one footer.  For
// the worksheet's tests and its fuzz target.
#pragma once

#include <string>

#include "worksheet/layout.h"

constexpr double WORKSHEET_EPS = 0.01; // points

inline bool worksheet_inside(const WorksheetPage &pg, double x0, double y0, double x1, double y1)
{
    const double m = WORKSHEET_MARGIN - WORKSHEET_EPS;
    return x0 >= m && y0 >= m && x1 <= pg.width - m && y1 <= pg.height - m;
}

inline bool worksheet_overlap(const WorksheetText &a, const WorksheetText &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y - a.ascent < b.y + b.descent &&
           b.y - b.ascent < a.y + a.descent;
}

inline bool worksheet_overlap(const WorksheetRect &a, const WorksheetRect &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline WorksheetRect worksheet_box(const WorksheetText &t)
{
    return WorksheetRect{t.x, t.y - t.ascent, t.width, t.ascent + t.descent};
}

// The first fault of a page, in words; "" for a sound page.
inline std::string worksheet_page_fault(const WorksheetPage &pg)
{
    if (pg.width <= 0 || pg.height <= 0)
        return "the page has no size";
    int footers = 0;
    for (std::size_t a = 0; a < pg.texts.size(); ++a) {
        const WorksheetText &t = pg.texts[a];
        const WorksheetRect box = worksheet_box(t);
        if (!worksheet_inside(pg, box.x, box.y, box.x + box.w, box.y + box.h))
            return "\"" + t.text + "\" (role " + std::to_string(static_cast<int>(t.role)) +
                   ") outside the margins (" + std::to_string(box.x) + ", " +
                   std::to_string(box.y) + ", " + std::to_string(box.w) + " x " +
                   std::to_string(box.h) + " at " + std::to_string(t.size) + " pt)";
        if (!(t.size > 0))
            return "\"" + t.text + "\" of no size";
        footers += t.role == WorksheetRole::FOOTER;
        for (std::size_t b = a + 1; b < pg.texts.size(); ++b)
            if (worksheet_overlap(t, pg.texts[b]))
                return "\"" + t.text + "\" and \"" + pg.texts[b].text + "\" overlap";
        if (t.role != WorksheetRole::ROW_NUMBER && t.role != WorksheetRole::COLUMN_NUMBER)
            for (const WorksheetGrid &g : pg.grids)
                if (worksheet_overlap(box, g.frame))
                    return "\"" + t.text + "\" over a grid";
    }
    if (footers != 1)
        return std::to_string(footers) + " footers";
    for (std::size_t a = 0; a < pg.grids.size(); ++a) {
        const WorksheetGrid &g = pg.grids[a];
        const WorksheetRect &f = g.frame;
        if (!worksheet_inside(pg, f.x, f.y, f.x + f.w, f.y + f.h))
            return "a grid outside the margins";
        for (std::size_t b = a + 1; b < pg.grids.size(); ++b)
            if (worksheet_overlap(f, pg.grids[b].frame))
                return "two grids overlap";
        for (const WorksheetCell &c : g.cells)
            if (c.box.x < f.x || c.box.y < f.y || c.box.x + c.box.w > f.x + f.w + WORKSHEET_EPS ||
                c.box.y + c.box.h > f.y + f.h + WORKSHEET_EPS || c.col < g.col0 || c.col > g.col1 ||
                c.row < g.row0 || c.row > g.row1)
                return "cell " + std::to_string(c.col) + "," + std::to_string(c.row) +
                       " outside its grid";
        for (const WorksheetCapsule &c : g.capsules)
            if (c.radius <= 0 || c.radius >= g.cell / 2)
                return "a capsule wider than its cells";
    }
    return "";
}
