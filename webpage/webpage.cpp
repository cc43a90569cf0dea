// The web page of a puzzle: the template of page.html (with page.css and
// page.js inlined by the build), a section per puzzle with its grid as
// static HTML, so that the page prints and reads without waiting for the
// script, and the words' places lightly encoded for the script alone.
#include "webpage/webpage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/place.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"

// Generated from webpage/page.html, page.css and page.js (see
// cmake/webpage-assets.cmake).
extern const char webpage_page_html[];

namespace
{

// ---------------------------------------------------------------- text

// Code page 437 text as UTF-8, escaped for HTML text and quoted
// attributes alike.
void webpage_text(std::string &out, const std::string &cp437)
{
    for (char byte : cp437) {
        switch (byte) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '\0':
            break;
        default:
            if (static_cast<unsigned char>(byte) < 0x80 && byte >= 0x20)
                out += byte;
            else
                utf8_append(out, cp437_to_unicode(static_cast<unsigned char>(byte)));
        }
    }
}

// A puzzle's title as webpage_text writes it, "Word search" for none.
void webpage_title(std::string &out, const std::string &title)
{
    if (title.empty())
        out += "Word search";
    else
        webpage_text(out, title);
}

// ---------------------------------------------------------------- checks

Status webpage_check(const Puzzle &p)
{
    if (p.cols < 1 || p.rows < 1)
        return Status::fail("there is no puzzle to write");
    if (p.cols > WEBPAGE_MAX_SIDE || p.rows > WEBPAGE_MAX_SIDE)
        return Status::fail("the grid is larger than " + std::to_string(WEBPAGE_MAX_SIDE) +
                            " cells on a side");
    if (Status s = puzzle_check_grid(p); !s)
        return s;
    for (const PuzzleWord &item : p.words) {
        if (!item.in_grid())
            continue;
        bool inside = item.length() > 0 && item.dx >= -1 && item.dx <= 1 && item.dy >= -1 &&
                      item.dy <= 1 && (item.dx != 0 || item.dy != 0 || item.length() == 1);
        for (int k = 0; inside && k < item.length(); ++k)
            inside = p.in_mask(item.x + k * item.dx, item.y + k * item.dy);
        if (!inside)
            return Status::fail("the word " + status_quoted(item.shown) + " lies outside the grid");
    }
    return Status();
}

// ---------------------------------------------------------------- answers

void webpage_base64(std::string &out, const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - k);
        std::uint32_t val = static_cast<std::uint32_t>(bytes[k]) << 16;
        if (n > 1)
            val |= static_cast<std::uint32_t>(bytes[k + 1]) << 8;
        if (n > 2)
            val |= bytes[k + 2];
        out += digits[(val >> 18) & 63];
        out += digits[(val >> 12) & 63];
        out += n > 1 ? digits[(val >> 6) & 63] : '=';
        out += n > 2 ? digits[val & 63] : '=';
    }
}

// The words' places for the script: five bytes a word in list order (x,
// y, dx + 1, dy + 1, length; x 0 for a word the grid does not hold), each
// byte k mixed with (salt + 97 k) mod 256, the salt taken from the grid's
// size, then base64.  Enough that the source shows no coordinates; page.js
// undoes it.
void webpage_answers(std::string &out, const Puzzle &p)
{
    const unsigned salt = static_cast<unsigned>(p.cols * 7 + p.rows * 13) & 0xFFu;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(p.words.size() * 5);
    for (const PuzzleWord &word : p.words) {
        const bool in = word.in_grid();
        bytes.push_back(static_cast<std::uint8_t>(in ? word.x : 0));
        bytes.push_back(static_cast<std::uint8_t>(in ? word.y : 0));
        bytes.push_back(static_cast<std::uint8_t>(in ? word.dx + 1 : 1));
        bytes.push_back(static_cast<std::uint8_t>(in ? word.dy + 1 : 1));
        bytes.push_back(static_cast<std::uint8_t>(std::min(word.length(), 255)));
    }
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<std::uint8_t>(bytes[k] ^ ((salt + 97u * k) & 0xFFu));
    webpage_base64(out, bytes);
}

// ---------------------------------------------------------------- the shape

// Calls emit(first, length) for each run of k in 1..n where holds(k).
template <class Holds, class Emit> void webpage_runs(int n, Holds holds, Emit emit)
{
    for (int k = 1; k <= n;) {
        int length = 0;
        while (k + length <= n && holds(k + length))
            ++length;
        if (length > 0)
            emit(k, length);
        k += std::max(length, 1);
    }
}

// The shape's cells as one path of row runs, and its outline as the edges
// between a cell of the shape and one outside it, merged into runs; in
// cell units from the grid's top-left corner.
void webpage_shape(std::string &out, const Puzzle &p)
{
    auto in = [&](int x, int y) { return p.in_mask(x, y); }; // from 1
    auto move = [&](int x, int y) {
        return 'M' + std::to_string(x - 1) + ' ' + std::to_string(y - 1);
    };
    out += "<path class=\"shape\" d=\"";
    for (int y = 1; y <= p.rows; ++y)
        webpage_runs(
            p.cols, [&](int x) { return in(x, y); },
            [&](int x, int n) {
                out += move(x, y) + 'h' + std::to_string(n) + "v1h-" + std::to_string(n) + 'z';
            });
    out += "\"/><path class=\"outline\" d=\"";
    for (int y = 1; y <= p.rows + 1; ++y) // the edges above row y
        webpage_runs(
            p.cols, [&](int x) { return in(x, y - 1) != in(x, y); },
            [&](int x, int n) { out += move(x, y) + 'h' + std::to_string(n); });
    for (int x = 1; x <= p.cols + 1; ++x) // the edges left of column x
        webpage_runs(
            p.rows, [&](int y) { return in(x - 1, y) != in(x, y); },
            [&](int y, int n) { out += move(x, y) + 'v' + std::to_string(n); });
    out += "\"/>";
}

// ---------------------------------------------------------------- a section

// One puzzle: heading, score bar, the board (an SVG of marks under a grid
// of letter cells), the word list, the secret message's blanks.  index
// numbers the section's ids; book sections carry the label and one
// heading level less.
void webpage_section(std::string &out, const Puzzle &p, const std::string &label, int index,
                     bool book)
{
    const std::string n = std::to_string(index);
    int listed = 0;
    std::size_t longest = 0;
    for (const PuzzleWord &item : p.words) {
        listed += item.in_grid() ? 1 : 0;
        longest = std::max(longest, item.shown.size());
    }
    // The printed list: as many columns as its longest word allows, and the
    // rows it takes (with its heading and the message) left for the grid.
    const int print_cols = longest <= 12 ? 4 : longest <= 18 ? 3 : 2;
    const int words = static_cast<int>(p.words.size());
    const int print_rows = (words + print_cols - 1) / print_cols + 1 + (p.message.empty() ? 0 : 3);

    out += "<section class=\"puzzle\"";
    if (book)
        out += " id=\"p" + n + '"';
    out += " lang=\"";
    out += charset_names(p.settings.char_set).lang;
    out += "\" style=\"--cols:" + std::to_string(p.cols) + ";--rows:" + std::to_string(p.rows) +
           ";--pcols:" + std::to_string(print_cols) + ";--plr:" + std::to_string(print_rows) +
           "\" data-cols=\"" + std::to_string(p.cols) + "\" data-rows=\"" + std::to_string(p.rows) +
           "\" data-a=\"";
    webpage_answers(out, p);
    out += "\">\n<header class=\"head\">\n";
    out += book ? "<h2 class=\"title\">" : "<h1 class=\"title\">";
    if (book) {
        out += "<span class=\"label\">";
        webpage_text(out, label);
        out += "</span>";
    }
    webpage_title(out, p.title);
    out += book ? "</h2>\n" : "</h1>\n";
    out += "<div class=\"bar\" lang=\"en\"><span class=\"count\">0 of " + std::to_string(listed);
    out +=
        " found</span> <span class=\"timer\" role=\"timer\" aria-label=\"Time taken\">0:00</span>"
        " <button type=\"button\" class=\"answers\">Show answers</button></div>\n"
        "<p class=\"hint\" lang=\"en\" id=\"hint-" +
        n +
        "\">Drag across a word from its first letter to its last, or use the arrow keys and "
        "Enter.</p>\n<p class=\"done\" lang=\"en\" hidden></p>\n</header>\n";

    out += "<div class=\"play\">\n<div class=\"stage\">\n<div class=\"board";
    if (!p.mask.empty())
        out += " shaped";
    out += "\"><div class=\"area\">\n<svg class=\"marks\" viewBox=\"0 0 " + std::to_string(p.cols) +
           ' ' + std::to_string(p.rows) + "\" aria-hidden=\"true\" focusable=\"false\">";
    if (!p.mask.empty())
        webpage_shape(out, p);
    out += "<g class=\"fills\"></g><g class=\"lines\"></g><path class=\"drag\" d=\"\"/></svg>\n";
    out += "<div class=\"grid\" role=\"grid\" aria-label=\"Letter grid, " + std::to_string(p.cols) +
           " columns by " + std::to_string(p.rows) + " rows\" aria-describedby=\"hint-" + n +
           "\">\n";
    bool cursor = false;
    for (int y = 1; y <= p.rows; ++y) {
        out += "<div role=\"row\">";
        for (int x = 1; x <= p.cols; ++x) {
            if (!p.in_mask(x, y)) {
                out += "<span role=\"gridcell\" class=\"o\"></span>";
                continue;
            }
            out += "<span role=\"gridcell\"";
            if (!cursor) {
                out += " tabindex=\"0\"";
                cursor = true;
            }
            out += '>';
            const unsigned char c = p.letter(x, y);
            if (c != 0 && c != ' ')
                webpage_text(out, std::string(1, static_cast<char>(c)));
            out += "</span>";
        }
        out += "</div>\n";
    }
    out += "</div>\n</div></div>\n</div>\n<div class=\"side\">\n";
    out += book ? "<h3 class=\"list-head\" lang=\"en\">" : "<h2 class=\"list-head\" lang=\"en\">";
    out += "Find these " + std::to_string(listed) + (listed == 1 ? " word" : " words");
    out += book ? "</h3>\n" : "</h2>\n";
    out += "<ul class=\"words\">";
    for (const PuzzleWord &item : p.words) {
        out += item.in_grid() ? "<li>" : "<li class=\"absent\" title=\"not in this grid\">";
        webpage_text(out, item.shown);
        out += "</li>";
    }
    out += "</ul>\n";
    if (!p.message.empty()) {
        const int letters = static_cast<int>(place_message_letters(p.message).size());
        out += "<div class=\"message\" lang=\"en\"><p>The leftover letters spell a secret "
               "message:</p><p class=\"blanks\" role=\"img\" aria-label=\"a message of " +
               std::to_string(letters) + " letters\">";
        // A box for each letter, the boxes of a word kept on one line; its
        // marks as they are, since no cell spells them.
        bool open = false;
        for (char c : p.message) {
            if (c == ' ') {
                out += open ? "</span>" : "";
                open = false;
                continue;
            }
            out += open ? "" : "<span>";
            open = true;
            if (place_message_mark(c))
                webpage_text(out, std::string(1, c));
            else
                out += "<i></i>";
        }
        out += open ? "</span></p></div>\n" : "</p></div>\n";
    }
    out += "</div>\n</div>\n<p class=\"live\" lang=\"en\" role=\"status\"></p>\n</section>\n";
}

// ---------------------------------------------------------------- the page

// The template split at its fields, once: the text before @TITLE@, before
// @KIND@, before @BODY@, and after it.
struct Template {
    std::string_view part[4];
};

const Template &webpage_template()
{
    static const Template t = [] {
        Template out;
        std::string_view rest(webpage_page_html);
        const char *const fields[3] = {"@TITLE@", "@KIND@", "@BODY@"};
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = rest.find(fields[k]);
            out.part[k] = rest.substr(0, at);
            rest.remove_prefix(at + std::string_view(fields[k]).size());
        }
        out.part[3] = rest;
        return out;
    }();
    return t;
}

void webpage_page(std::string &html, const std::string &title, const char *kind,
                  const std::string &body)
{
    const Template &t = webpage_template();
    html.clear();
    html.reserve(t.part[0].size() + t.part[1].size() + t.part[2].size() + t.part[3].size() +
                 body.size() + 2 * title.size() + 16);
    html += t.part[0];
    webpage_title(html, title);
    html += t.part[1];
    html += kind;
    html += t.part[2];
    html += body;
    html += t.part[3];
}

// Room for a section: its cells and the rest.
std::size_t webpage_size(const Puzzle &p)
{
    return 2048 + static_cast<std::size_t>(p.cols) * static_cast<std::size_t>(p.rows) * 34 +
           p.words.size() * 32;
}

} // namespace

Status webpage_write(const Puzzle &puzzle, std::string &html)
{
    html.clear();
    if (Status s = webpage_check(puzzle); !s)
        return s;
    std::string body;
    body.reserve(webpage_size(puzzle));
    webpage_section(body, puzzle, "", 1, false);
    webpage_page(html, puzzle.title, "single", body);
    return Status();
}

Status webpage_write_book(const std::vector<WebpageEntry> &entries, std::string &html)
{
    html.clear();
    if (entries.empty())
        return Status::fail("the book has no puzzles");
    std::size_t size = 1024;
    for (const WebpageEntry &e : entries) {
        if (Status s = webpage_check(e.puzzle); !s)
            return Status::fail(e.label + ": " + s.why());
        size += webpage_size(e.puzzle);
    }
    std::string body;
    body.reserve(size);
    body += "<header class=\"book-head\">\n<h1>Word search puzzles</h1>\n"
            "<nav aria-label=\"Puzzles\"><ul>";
    int index = 0;
    for (const WebpageEntry &e : entries) {
        body += "<li><a href=\"#p" + std::to_string(++index) + "\">";
        webpage_text(body, e.label);
        body += ". ";
        webpage_title(body, e.puzzle.title);
        body += "</a></li>";
    }
    body += "</ul></nav>\n</header>\n";
    index = 0;
    for (const WebpageEntry &e : entries)
        webpage_section(body, e.puzzle, e.label, ++index, true);
    webpage_page(html, "Word search puzzles", "book", body);
    return Status();
}
