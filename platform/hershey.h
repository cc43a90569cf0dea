// Hershey stroked fonts in the .jhf text form: one glyph per printable
// ASCII character, each a list of strokes in font units.
#pragma once

#include <string>
#include <vector>

struct HersheyPoint {
    int x, y; // font units; y grows downwards, the baseline near 9
};

struct HersheyGlyph {
    int left = 0, right = 0;                        // advance is right - left
    std::vector<std::vector<HersheyPoint>> strokes; // pen down along each
};

struct HersheyFont {
    HersheyGlyph glyph[95];  // ' ' .. '~'
    int top = 0, bottom = 0; // extent of the capitals, for centring
};

// Reads a .jhf file; false with a short reason in err when the file cannot
// be read or is not a Hershey font.
bool hershey_load(const std::string &path, HersheyFont &font, std::string &err);
// Parses .jhf text; false with a reason when it holds no glyphs.
bool hershey_parse(const std::string &text, HersheyFont &font, std::string &err);
