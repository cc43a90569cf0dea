// The shapes a puzzle's grid can take: built-in pictures drawn at any size,
// and pictures read from a file (a text picture of "#" and ".", or a PNG
// whose dark pixels are the shape).
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

// ---------------------------------------------------------------- the value

// A set of cells of a grid of cols x rows, one entry a cell, row by row
// from the top-left cell, as Puzzle::mask keeps it.
struct ShapeMask {
    int cols = 0, rows = 0;
    std::vector<bool> cells;

    // True for cell (x, y), from 1, of the set; false outside the grid.
    bool in(int x, int y) const
    {
        return x >= 1 && x <= cols && y >= 1 && y <= rows &&
               cells[static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols) +
                     static_cast<std::size_t>(x - 1)];
    }
    int count() const;
};

// A shape that can be drawn at any size: a built-in one, a picture, or
// (builtin -1 and no picture) the whole grid.
struct Shape {
    std::string name;    // the built-in name or the file's; empty for the whole grid
    int builtin = -1;    // the built-in shape's place in shape_names()
    double aspect = 1.0; // rows per column in its own proportions
    // A picture: cols x rows cells (characters or pixels), row by row,
    // cut to the rows and columns that hold the shape.
    int cols = 0, rows = 0;
    std::vector<bool> picture;
    // The size the picture is drawn at cell for cell (a text picture, or a
    // PNG small enough to be one pixel a cell); 0 when it has none.
    int natural_cols = 0, natural_rows = 0;

    bool whole() const { return builtin < 0 && picture.empty(); }
};

// The largest grid a shape is drawn on, each way.
constexpr int SHAPE_MAX_SIDE = 60;

// ---------------------------------------------------------------- shapes.cpp

// The names of the built-in shapes, in the order a list shows them.
const std::vector<std::string> &shape_names();
// The built-in shape called name (in any case); a failure that lists the
// names when there is none.
Status shape_named(const std::string &name, Shape &out);
// The picture of the file path: a PNG (by its first bytes) or a text
// picture; refused with the reason when it is neither or holds no cell.
Status shape_read(const std::string &path, Shape &out);
// The same from the bytes of a file called name.
Status shape_parse(const std::string &bytes, const std::string &name, Shape &out);
// The shape drawn on a grid of cols x rows: a cell is in when at least
// half of it is covered.
ShapeMask shape_mask(const Shape &shape, int cols, int rows);
// The rows of a grid cols wide that keeps the shape's proportions (at
// least 1, at most SHAPE_MAX_SIDE).
int shape_rows_for(const Shape &shape, int cols);
