// The puzzle document, written and read with nlohmann-json.  The writer
// keeps one order of fields and one layout, so that a document read and
// written again is the same bytes; the reader checks every field against
// its type and range before the puzzle is built, and builds the marks and
// filler flags from the words, as the placement does.
#include "document/document.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/place.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "state/state.h"

const char DOCUMENT_FORMAT[] = "gridgen-puzzle";

namespace
{

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t DOCUMENT_TITLE_MOST = 60;     // characters, as the menus take a title
constexpr std::size_t DOCUMENT_WORD_MOST = 65;      // characters of a word as shown
constexpr std::size_t DOCUMENT_THEME_MOST = 80;     // characters of a theme's name
constexpr std::size_t DOCUMENT_MESSAGE_MOST = 7200; // characters: twice the cells of a grid
constexpr int DOCUMENT_SIDE_MOST = PLACE_MAX_SIDE;

// ---------------------------------------------------------------- the settings' names

// A setting's values by name, in the order of its numbers.
struct DocumentChoice {
    const char *field;
    int first; // the number of the first name
    std::vector<const char *> names;
};

const DocumentChoice document_difficulty{"difficulty", 0, {"child", "adult"}};
const DocumentChoice document_char_set{
    "character_set", 1, {"english", "french", "spanish", "german", "italian"}};
const DocumentChoice document_printer{
    "printer", 0, {"ascii", "epson-fx", "ibm-proprinter", "ibm-graphics", "epson-lq"}};
const DocumentChoice document_quality{"quality", 0, {"draft", "letter"}};
const DocumentChoice document_word_list{"word_list", 0, {"typed", "small", "big", "unrestricted"}};
const DocumentChoice document_spell{
    "spell_check", 0, {"none", "english", "french", "spanish", "german", "italian"}};

// The settings in the order of the document: each a choice of names, or a
// flag (true or false) when choice is null.
struct DocumentSetting {
    const DocumentChoice *choice;
    const char *flag;
    int PuzzleSettings::*value;
};
const DocumentSetting document_settings_order[] = {
    {&document_difficulty, nullptr, &PuzzleSettings::difficulty},
    {&document_char_set, nullptr, &PuzzleSettings::char_set},
    {&document_printer, nullptr, &PuzzleSettings::printer},
    {&document_quality, nullptr, &PuzzleSettings::quality},
    {nullptr, "sorted", &PuzzleSettings::sort_flag},
    {&document_word_list, nullptr, &PuzzleSettings::auto_list_flag},
    {&document_spell, nullptr, &PuzzleSettings::spell_dic},
    {nullptr, "mouse", &PuzzleSettings::mouse_state},
};

// The name of value; nullptr when it has none.
const char *document_name_of(const DocumentChoice &c, int value)
{
    const int k = value - c.first;
    return k >= 0 && k < static_cast<int>(c.names.size()) ? c.names[static_cast<std::size_t>(k)]
                                                          : nullptr;
}

std::string document_names(const DocumentChoice &c)
{
    std::string out;
    for (std::size_t k = 0; k < c.names.size(); ++k)
        out += std::string(k == 0                    ? ""
                           : k + 1 == c.names.size() ? " or "
                                                     : ", ") +
               "\"" + c.names[k] + "\"";
    return out;
}

// ---------------------------------------------------------------- text

std::string document_utf8(const std::string &cp437) { return cp437_string_to_utf8(cp437.c_str()); }

// A text from the document as code page 437; false when it holds a
// character the code page has not or a control character.
bool document_cp437(const std::string &utf8, std::string &out)
{
    out.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c;
        if (!utf8_next(utf8, pos, c))
            return false;
        const int b = unicode_to_cp437(c);
        if (b < 0x20 || b == 0x7F)
            return false;
        out += static_cast<char>(b);
    }
    return true;
}

// True for a byte the grid of a puzzle of char_set can hold: A-Z, a
// digit, a foreign letter of the set.
bool document_grid_letter(unsigned char c, int char_set)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0x80 && charset_byte(char_set, cp437_to_unicode(c)) == c);
}

std::string document_quoted(const std::string &cp437)
{
    return status_quoted(document_utf8(cp437));
}

// ---------------------------------------------------------------- reading fields

// The fields of one object of the document, taken one by one; what is left
// at the end is unknown.
class DocumentObject
{
  public:
    // where names the object in messages ("", "settings", "word 3").
    DocumentObject(const Json &j, std::string where) : j_(j), where_(std::move(where)) {}

    // The value of field name; a failure when it is missing.
    Status field(const char *name, const Json *&out)
    {
        auto it = j_.find(name);
        if (it == j_.end())
            return Status::fail(what(name) + " is missing");
        seen_.push_back(name);
        out = &*it;
        return Status();
    }

    Status text(const char *name, std::string &out)
    {
        const Json *v;
        if (Status s = field(name, v); !s)
            return s;
        if (!v->is_string())
            return Status::fail(what(name) + " must be a text");
        out = v->get<std::string>();
        return Status();
    }

    // A text of at most most printable characters of code page 437.
    Status printable(const char *name, std::size_t most, std::string &out)
    {
        std::string got;
        if (Status s = text(name, got); !s)
            return s;
        if (!document_cp437(got, out) || out.size() > most)
            return Status::fail(what(name) + " must be at most " + std::to_string(most) +
                                " printable characters of code page 437");
        return Status();
    }

    Status number(const char *name, long lo, long hi, long &out)
    {
        const Json *v;
        if (Status s = field(name, v); !s)
            return s;
        bool ok = false;
        if (v->is_number_unsigned()) {
            const std::uint64_t u = v->get<std::uint64_t>();
            ok = u <= static_cast<std::uint64_t>(hi) && static_cast<long>(u) >= lo;
            out = static_cast<long>(u);
        } else if (v->is_number_integer()) {
            const std::int64_t n = v->get<std::int64_t>();
            ok = n >= lo && n <= hi;
            out = static_cast<long>(n);
        }
        if (!ok)
            return Status::fail(what(name) + " must be a whole number from " + std::to_string(lo) +
                                " to " + std::to_string(hi) + ", not " + document_shown(*v));
        return Status();
    }

    Status flag(const char *name, int &out)
    {
        const Json *v;
        if (Status s = field(name, v); !s)
            return s;
        if (!v->is_boolean())
            return Status::fail(what(name) + " must be true or false, not " + document_shown(*v));
        out = v->get<bool>() ? 1 : 0;
        return Status();
    }

    Status choice(const DocumentChoice &c, int &out)
    {
        std::string name;
        if (Status s = text(c.field, name); !s)
            return Status::fail(what(c.field) + " must be " + document_names(c));
        for (std::size_t k = 0; k < c.names.size(); ++k)
            if (name == c.names[k]) {
                out = c.first + static_cast<int>(k);
                return Status();
            }
        return Status::fail(what(c.field) + " must be " + document_names(c) + ", not " +
                            status_quoted(name));
    }

    // A failure naming the first field that is not one of the format.
    Status no_more() const
    {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
                return Status::fail((where_.empty() ? "" : where_ + ": ") + "the field " +
                                    status_quoted(it.key()) + " is not one of the format");
        return Status();
    }

    std::string what(const std::string &name) const
    {
        return (where_.empty() ? "" : where_ + ": ") + name;
    }

    static std::string document_shown(const Json &v)
    {
        if (v.is_string())
            return status_quoted(v.get<std::string>());
        const std::string dumped = v.dump(-1, ' ', false, Json::error_handler_t::replace);
        return dumped.size() > 32 ? dumped.substr(0, 29) + "..." : dumped;
    }

  private:
    const Json &j_;
    std::string where_;
    std::vector<std::string> seen_;
};

Status document_settings(const Json &j, PuzzleSettings &s)
{
    if (!j.is_object())
        return Status::fail("settings must be an object");
    DocumentObject o(j, "settings");
    for (const DocumentSetting &d : document_settings_order) {
        Status st = d.choice ? o.choice(*d.choice, s.*d.value) : o.flag(d.flag, s.*d.value);
        if (!st)
            return st;
    }
    return o.no_more();
}

// The rows of a grid or mask: rows texts of cols characters each.
Status document_rows(const Json &j, const char *name, int cols, int rows,
                     std::vector<std::u32string> &out)
{
    if (!j.is_array() || j.size() != static_cast<std::size_t>(rows))
        return Status::fail(std::string(name) + " must be a list of " + std::to_string(rows) +
                            " rows");
    out.clear();
    for (std::size_t y = 0; y < j.size(); ++y) {
        if (!j[y].is_string())
            return Status::fail(std::string(name) + ": row " + std::to_string(y + 1) +
                                " must be a text");
        const std::string &text = j[y].get_ref<const std::string &>();
        std::u32string row;
        std::size_t pos = 0;
        while (pos < text.size()) {
            char32_t c;
            utf8_next(text, pos, c);
            row += c;
        }
        if (row.size() != static_cast<std::size_t>(cols))
            return Status::fail(std::string(name) + ": row " + std::to_string(y + 1) + " has " +
                                std::to_string(row.size()) + " characters, not " +
                                std::to_string(cols));
        out.push_back(std::move(row));
    }
    return Status();
}

std::string document_cell(int x, int y)
{
    return "row " + std::to_string(y) + ", column " + std::to_string(x);
}

Status document_words(const Json &j, Puzzle &p)
{
    if (!j.is_array() || j.empty() || j.size() > static_cast<std::size_t>(MAX_WORDS))
        return Status::fail("words must be a list of 1 to " + std::to_string(MAX_WORDS) + " words");
    for (std::size_t k = 0; k < j.size(); ++k) {
        const std::string where = "word " + std::to_string(k + 1);
        if (!j[k].is_object())
            return Status::fail(where + " must be an object");
        DocumentObject o(j[k], where);
        PuzzleWord w;
        std::string shown, grid, grid_cp437, direction;
        long x, y, length;
        Status st;
        if (st = o.text("shown", shown); !st)
            return st;
        if (!document_cp437(shown, w.shown) || w.shown.empty() ||
            w.shown.size() > DOCUMENT_WORD_MOST)
            return Status::fail(where + ": shown must be 1 to " +
                                std::to_string(DOCUMENT_WORD_MOST) +
                                " letters, digits, blanks and hyphens");
        for (unsigned char c : w.shown)
            if (c != ' ' && c != '-' && !document_grid_letter(c, p.settings.char_set))
                return Status::fail(where + ": " + document_quoted(std::string(1, char(c))) +
                                    " is not a letter of the puzzle's character set");
        if (st = o.text("grid", grid); !st)
            return st;
        w.placed = puzzle_placed_form(w.shown);
        if (!document_cp437(grid, grid_cp437) || grid_cp437 != w.placed)
            return Status::fail(where + ": grid must be " + document_quoted(w.placed) +
                                ", the word without its blanks and hyphens");
        if (st = o.number("x", 1, p.cols, x); !st)
            return st;
        if (st = o.number("y", 1, p.rows, y); !st)
            return st;
        if (st = o.text("direction", direction); !st)
            return st;
        bool named = false;
        for (int dy = -1; dy <= 1 && !named; ++dy)
            for (int dx = -1; dx <= 1 && !named; ++dx)
                if ((dx || dy) && direction == puzzle_direction_name(dx, dy)) {
                    w.dx = dx;
                    w.dy = dy;
                    named = true;
                }
        if (!named)
            return Status::fail(where + ": direction must be one of " +
                                place_directions_text(PLACE_LEVEL_3) + ", not " +
                                status_quoted(direction));
        if (st = o.number("length", 1, DOCUMENT_SIDE_MOST, length); !st)
            return st;
        if (length != w.length())
            return Status::fail(where + ": length must be " + std::to_string(w.length()) +
                                ", the letters of " + document_quoted(w.placed));
        if (st = o.no_more(); !st)
            return st;
        w.x = static_cast<int>(x);
        w.y = static_cast<int>(y);
        // Every letter inside the grid and its mask, and the grid's own.
        std::string read;
        for (int n = 0; n < w.length(); ++n) {
            const int cx = w.x + n * w.dx, cy = w.y + n * w.dy;
            if (!p.in_mask(cx, cy))
                return Status::fail(where + " (" + document_utf8(w.placed) + ") runs " +
                                    (p.inside(cx, cy) ? "out of the mask" : "out of the grid") +
                                    " at " + document_cell(cx, cy));
            read += static_cast<char>(p.letter(cx, cy));
        }
        if (read != w.placed)
            return Status::fail(where + " (" + document_utf8(w.placed) + ") reads " +
                                document_quoted(read) + " in the grid at its place, " +
                                document_cell(w.x, w.y) + " " + direction);
        for (int n = 0; n < w.length(); ++n)
            p.filler[p.at(w.x + n * w.dx, w.y + n * w.dy)] = false;
        p.words.push_back(std::move(w));
    }
    return Status();
}

Status document_parse(const Json &j, Puzzle &p)
{
    if (!j.is_object())
        return Status::fail("the document is no object");
    DocumentObject o(j, "");
    std::string text;
    long n;
    Status st;
    if (st = o.text("format", text); !st || text != DOCUMENT_FORMAT)
        return Status::fail(std::string("this is no puzzle document (its format must be \"") +
                            DOCUMENT_FORMAT + "\")");
    if (st = o.number("version", 1, 1000000, n); !st)
        return st;
    if (n > DOCUMENT_VERSION)
        return Status::fail("the document is of version " + std::to_string(n) +
                            ", newer than this program reads (" + std::to_string(DOCUMENT_VERSION) +
                            ")");
    if (st = o.printable("title", DOCUMENT_TITLE_MOST, p.title); !st)
        return st;
    const Json *v;
    if (st = o.field("settings", v); !st)
        return st;
    if (st = document_settings(*v, p.settings); !st)
        return st;
    if (st = o.printable("theme", DOCUMENT_THEME_MOST, p.theme); !st)
        return st;
    if (st = o.text("seed", text); !st)
        return st;
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos ||
        (text.size() == 20 && text > "18446744073709551615"))
        return Status::fail("seed must be a whole number from 0 to 18446744073709551615 in "
                            "digits, not " +
                            status_quoted(text));
    p.seed = std::stoull(text);
    long cols, rows;
    if (st = o.number("columns", 1, DOCUMENT_SIDE_MOST, cols); !st)
        return st;
    if (st = o.number("rows", 1, DOCUMENT_SIDE_MOST, rows); !st)
        return st;
    p.resize(static_cast<int>(cols), static_cast<int>(rows));

    // The mask first: it says which cells must hold a letter.
    if (st = o.field("mask", v); !st)
        return st;
    std::vector<std::u32string> lines;
    if (!v->is_null()) {
        if (st = document_rows(*v, "mask", p.cols, p.rows, lines); !st)
            return st;
        p.mask.assign(p.letters.size(), false);
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                const char32_t c =
                    lines[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
                if (c != '#' && c != '.')
                    return Status::fail("mask: " + document_cell(x, y) +
                                        " must be \"#\" (a cell of the puzzle) or \".\"");
                p.mask[p.at(x, y)] = c == '#';
            }
        if (std::find(p.mask.begin(), p.mask.end(), true) == p.mask.end())
            return Status::fail("mask: no cell is in the puzzle");
    }
    if (st = o.field("grid", v); !st)
        return st;
    if (st = document_rows(*v, "grid", p.cols, p.rows, lines); !st)
        return st;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            const char32_t c =
                lines[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
            const int b = unicode_to_cp437(c);
            if (!p.in_mask(x, y)) {
                if (c != ' ')
                    return Status::fail("grid: " + document_cell(x, y) +
                                        " lies outside the mask and must be blank");
                p.letters[p.at(x, y)] = ' ';
            } else if (b < 0 ||
                       !document_grid_letter(static_cast<unsigned char>(b), p.settings.char_set)) {
                std::string shown;
                utf8_append(shown, c);
                return Status::fail("grid: " + document_cell(x, y) + " holds " +
                                    status_quoted(shown) +
                                    ", not a capital or digit of the puzzle's character set");
            } else {
                p.letters[p.at(x, y)] = static_cast<unsigned char>(b);
            }
        }
    if (st = o.printable("message", DOCUMENT_MESSAGE_MOST, p.message); !st)
        return st;
    if (st = o.field("words", v); !st)
        return st;
    if (st = document_words(*v, p); !st)
        return st;
    if (st = o.no_more(); !st)
        return st;

    if (!p.message.empty()) {
        if (st = place_check_message(p.message, p.settings.char_set); !st)
            return st;
        std::string left;
        for (std::size_t at = 0; at < p.letters.size(); ++at)
            if (p.filler[at] && (p.mask.empty() || p.mask[at]))
                left += static_cast<char>(p.letters[at]);
        if (left != place_message_letters(p.message))
            return Status::fail("the leftover letters spell " + document_quoted(left) +
                                ", not the message " + document_quoted(p.message));
    }
    place_marks(p);
    return Status();
}

// The puzzle of a document's JSON, with any fault of the library's kept
// as a refusal.
Status document_parse_guarded(const Json &j, Puzzle &p)
{
    try {
        return document_parse(j, p);
    } catch (const Json::exception &e) {
        return Status::fail(std::string("the document cannot be read: ") + e.what());
    }
}

// ---------------------------------------------------------------- writing

// What the writer needs before it starts: a grid of a size a document
// holds, every word in it.  The rest is checked by reading what was
// written.
Status document_check(const Puzzle &p)
{
    if (p.cols < 1 || p.rows < 1 || p.cols > DOCUMENT_SIDE_MOST || p.rows > DOCUMENT_SIDE_MOST)
        return Status::fail("a document holds grids of 1 x 1 to " +
                            std::to_string(DOCUMENT_SIDE_MOST) + " x " +
                            std::to_string(DOCUMENT_SIDE_MOST) + ", not " + std::to_string(p.cols) +
                            " x " + std::to_string(p.rows));
    const std::size_t cells = static_cast<std::size_t>(p.cols) * static_cast<std::size_t>(p.rows);
    if (p.letters.size() != cells || p.filler.size() != cells ||
        (!p.mask.empty() && p.mask.size() != cells))
        return Status::fail("the puzzle's grid is not of its size");
    for (std::size_t k = 0; k < p.words.size(); ++k)
        if (!p.words[k].in_grid())
            return Status::fail("word " + std::to_string(k + 1) + " (" +
                                document_utf8(p.words[k].shown) + ") has no place in the grid");
    return Status();
}

} // namespace

Status document_write(const Puzzle &p, std::string &json)
{
    if (Status s = document_check(p); !s)
        return s;
    OrderedJson d;
    d["format"] = DOCUMENT_FORMAT;
    d["version"] = DOCUMENT_VERSION;
    d["title"] = document_utf8(p.title);
    OrderedJson s;
    for (const DocumentSetting &setting : document_settings_order) {
        const int value = p.settings.*setting.value;
        if (!setting.choice) {
            s[setting.flag] = value != 0;
            continue;
        }
        const char *name = document_name_of(*setting.choice, value);
        if (!name)
            return Status::fail("the setting " + std::string(setting.choice->field) +
                                " is out of range (" + std::to_string(value) + ")");
        s[setting.choice->field] = name;
    }
    d["settings"] = s;
    d["theme"] = document_utf8(p.theme);
    d["seed"] = std::to_string(p.seed);
    d["columns"] = p.cols;
    d["rows"] = p.rows;
    OrderedJson grid = OrderedJson::array(), mask = nullptr;
    for (int y = 1; y <= p.rows; ++y) {
        std::string row;
        for (int x = 1; x <= p.cols; ++x)
            utf8_append(row, p.in_mask(x, y) ? cp437_to_unicode(p.letter(x, y)) : U' ');
        grid.push_back(row);
    }
    if (std::find(p.mask.begin(), p.mask.end(), false) != p.mask.end()) {
        mask = OrderedJson::array();
        for (int y = 1; y <= p.rows; ++y) {
            std::string row;
            for (int x = 1; x <= p.cols; ++x)
                row += p.in_mask(x, y) ? '#' : '.';
            mask.push_back(row);
        }
    }
    d["grid"] = grid;
    d["mask"] = mask;
    d["message"] = document_utf8(p.message);
    OrderedJson words = OrderedJson::array();
    for (const PuzzleWord &w : p.words) {
        OrderedJson o;
        o["shown"] = document_utf8(w.shown);
        o["grid"] = document_utf8(w.placed);
        o["x"] = w.x;
        o["y"] = w.y;
        o["direction"] = puzzle_direction_name(w.dx, w.dy);
        o["length"] = w.length();
        words.push_back(o);
    }
    d["words"] = words;
    // Only what reads back is written.
    Puzzle back;
    if (Status read = document_parse_guarded(Json::parse(d.dump()), back); !read)
        return Status::fail("the puzzle cannot be kept as a document: " + read.why());
    json = d.dump(2) + "\n";
    return Status();
}

Status document_read(const std::string &json, Puzzle &out)
{
    if (json.size() > DOCUMENT_MOST_BYTES)
        return Status::fail("the document is larger than 1 MB");
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::parse_error &e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        std::string why = e.what();
        if (std::size_t at = why.find("] "); at != std::string::npos)
            why = why.substr(at + 2);
        return Status::fail("the document is no JSON: " + why);
    }
    Puzzle p;
    if (Status s = document_parse_guarded(j, p); !s)
        return s;
    out = std::move(p);
    return Status();
}
