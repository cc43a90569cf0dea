// What every page of a worksheet must keep, whatever the puzzle: nothing
// outside the margins, no line of text over another or over a grid, no
// grid over another, every cell inside its grid's frame, one footer; and
// a shape's outline exactly along the edges of the cells a piece draws.
// For the worksheet's tests and its fuzz target.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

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

// The first fault of a grid's outline, in words; "" for a sound one.
// in_shape(col, row) tells the shape's cells (false outside the grid).  A
// grid without a shape has no outline.  A shaped one has each edge between
// a cell it draws and a cell it does not (or the grid's edge) once, cut
// where that cell is the shape's, and no other: every segment along the
// lines between cells, across or down.
inline std::string worksheet_outline_fault(const WorksheetGrid &g,
                                           const std::function<bool(int, int)> &in_shape)
{
    if (!g.shaped)
        return g.outline.empty() ? "" : "an outline around a grid without a shape";
    if (!(g.cell > 0))
        return "a shaped grid of no cell size";
    // The edges drawn, one by one: (down, col, row) is the top edge of
    // cell (col, row) across, or its left edge down; true for a cut one.
    using Edge = std::tuple<bool, int, int>;
    std::map<Edge, bool> seen;
    auto line = [&](double at, double origin, int first, int &out) {
        const double k = (at - origin) / g.cell;
        out = first + static_cast<int>(std::lround(k));
        return std::fabs(k - std::round(k)) * g.cell < WORKSHEET_EPS;
    };
    for (const WorksheetSegment &s : g.outline) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        if (!line(s.x1, g.x, g.col0, c1) || !line(s.y1, g.y, g.row0, r1) ||
            !line(s.x2, g.x, g.col0, c2) || !line(s.y2, g.y, g.row0, r2))
            return "a segment off the lines between cells";
        const bool down = c1 == c2;
        if ((down ? r2 <= r1 : c2 <= c1 || r1 != r2))
            return "a segment neither across nor down, or of no length";
        for (int k = down ? r1 : c1; k < (down ? r2 : c2); ++k)
            if (!seen.emplace(Edge{down, down ? c1 : k, down ? k : r1}, s.cut).second)
                return "an edge drawn twice";
    }
    std::set<std::pair<int, int>> drawn;
    for (const WorksheetCell &c : g.cells)
        drawn.insert({c.col, c.row});
    // Each edge of the piece's lattice: between cells a and b.
    auto expect = [&](bool down, int col, int row, int ca, int ra) -> std::string {
        const bool a = drawn.count({ca, ra}) > 0, b = drawn.count({col, row}) > 0;
        const auto found = seen.find(Edge{down, col, row});
        const std::string where = std::string(down ? "the left" : "the top") + " edge of cell " +
                                  std::to_string(col) + "," + std::to_string(row);
        if (a == b) {
            if (found != seen.end())
                return where + " drawn between cells alike";
            return "";
        }
        if (found == seen.end())
            return where + " missing";
        const bool cut = a ? in_shape(col, row) : in_shape(ca, ra);
        if (found->second != cut)
            return where + (cut ? " drawn whole where the shape goes on" : " drawn cut");
        seen.erase(found);
        return "";
    };
    for (int row = g.row0; row <= g.row1 + 1; ++row)
        for (int col = g.col0; col <= g.col1; ++col)
            if (std::string fault = expect(false, col, row, col, row - 1); !fault.empty())
                return fault;
    for (int col = g.col0; col <= g.col1 + 1; ++col)
        for (int row = g.row0; row <= g.row1; ++row)
            if (std::string fault = expect(true, col, row, col - 1, row); !fault.empty())
                return fault;
    if (!seen.empty())
        return "a segment outside the piece";
    return "";
}
