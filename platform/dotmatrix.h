// Renders the bytes of one print job as the chosen dot-matrix (or plain
// ASCII) printer family would have printed them, into a PDF.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

// Vertical positions are whole units of 1/1080 inch: both 1/216 inch (the
// 9-pin line step) and 1/180 inch (the 24-pin step) are whole numbers of
// them, so no line spacing drifts over a page.
constexpr int DOTMATRIX_UNITS = 1080;        // units per inch
constexpr int DOTMATRIX_PAGE = 11 * 1080;    // length of a sheet
constexpr int DOTMATRIX_TOP = 1080 / 3;      // top of form below the perforation
constexpr int DOTMATRIX_COLUMNS = 80;        // print columns of a line, 10 per inch
constexpr double DOTMATRIX_LEFT_INCH = 0.25; // left edge of column 0
constexpr double DOTMATRIX_WIDTH_INCH = 8.5; // width of a sheet

// One character as the head struck it on a page.
struct DotmatrixStrike {
    int column;     // print column, 0 at the left margin
    int y;          // top of the print line, units below the top of the sheet
    char32_t glyph; // the character, as Unicode
    bool italic;
    int strikes; // how often it was struck there: 2 and more print bold
};

// One sheet: its strikes ordered by line, then column.
struct DotmatrixPage {
    std::vector<DotmatrixStrike> strikes;
};

// The sheets that printer family printer (0..4) makes of job.
std::vector<DotmatrixPage> dotmatrix_layout(const std::string &job, int printer);

// Height of the head's print line for the family, in units.
int dotmatrix_cell_height(int printer);

// Draws job, made for printer code printer (0..4), as a PDF into the open
// file fd, which stays open.  name names the file in the reason of a
// failure.
Status dotmatrix_render_pdf(const std::string &job, int printer, int fd, const std::string &name);
// The same into the file pdf_path, made or emptied (files_open_write); a
// PDF that fails part way is removed.
Status dotmatrix_write_pdf(const std::string &job, int printer, const std::string &pdf_path);
