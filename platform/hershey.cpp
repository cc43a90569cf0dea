// The .jhf reader: each glyph is "NNNNNCCC" (number, vertex count), then
// the vertex pairs as letters offset from 'R', the first pair the left and
// right bearing, " R" lifting the pen.  Long glyphs continue on the next
// line.
#include "platform/hershey.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Reads one glyph starting at pos; false when the text ends early.
bool read_glyph(const std::string &text, std::size_t &pos, HersheyGlyph &g)
{
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    if (pos + 8 > text.size())
        return false;
    int count = std::atoi(text.substr(pos + 5, 3).c_str());
    if (count < 1)
        return false;
    pos += 8;
    // The pairs, skipping line breaks inside a long glyph.
    std::string pairs;
    while (pairs.size() < static_cast<std::size_t>(count) * 2 && pos < text.size()) {
        char c = text[pos++];
        if (c != '\n' && c != '\r')
            pairs += c;
    }
    if (pairs.size() < static_cast<std::size_t>(count) * 2)
        return false;
    g.left = pairs[0] - 'R';
    g.right = pairs[1] - 'R';
    g.strokes.clear();
    std::vector<HersheyPoint> stroke;
    for (std::size_t k = 2; k + 1 < pairs.size(); k += 2) {
        if (pairs[k] == ' ' && pairs[k + 1] == 'R') {
            if (!stroke.empty())
                g.strokes.push_back(stroke);
            stroke.clear();
            continue;
        }
        stroke.push_back(HersheyPoint{pairs[k] - 'R', pairs[k + 1] - 'R'});
    }
    if (!stroke.empty())
        g.strokes.push_back(stroke);
    while (pos < text.size() && text[pos] != '\n')
        ++pos;
    return true;
}

} // namespace

// All glyphs from ' ' on, and the extent of the capitals.
bool hershey_parse(const std::string &text, HersheyFont &font, std::string &err)
{
    std::size_t pos = 0;
    int n = 0;
    for (; n < 95; ++n)
        if (!read_glyph(text, pos, font.glyph[n]))
            break;
    if (n < 59) { // at least up to 'Z'
        err = "Invalid font file";
        return false;
    }
    // The capitals' extent: 'A' .. 'Z'.
    font.top = 1000;
    font.bottom = -1000;
    for (int c = 'A'; c <= 'Z'; ++c)
        for (const auto &s : font.glyph[c - ' '].strokes)
            for (const auto &p : s) {
                font.top = p.y < font.top ? p.y : font.top;
                font.bottom = p.y > font.bottom ? p.y : font.bottom;
            }
    return true;
}

// The whole file, then parsed.
bool hershey_load(const std::string &path, HersheyFont &font, std::string &err)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        err = "Font file not found";
        return false;
    }
    std::string text;
    char buf[8192];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        err = "Font file not readable";
        return false;
    }
    return hershey_parse(text, font, err);
}
