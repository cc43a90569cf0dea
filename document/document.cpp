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
#include "platform/cp437.h"
#include "platform/random.h"
#include "state/limits.h"

// Turns a Puzzle into JSON text and back, refusing whatever does not fit with a Status that says
// which field is wrong. Reading parses the text, then takes the fields through DocumentObject,
// which remembers each name so that a leftover one can be refused at the end. The order of reading
// matters: settings give the character set, the size gives the arrays, and mask, grid and words
// are each checked against what came before. Writing builds the fields in their fixed order and
// passes its own text through the reader before handing it out. Texts are UTF-8 in the JSON and
// code page 437 in the Puzzle.
const char DOCUMENT_FORMAT[] = "gridgen-puzzle";

namespace
{

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t DOCUMENT_TITLE_MOST = 60;     // characters, as the menus take a title
// Counted after conversion to code page 437, blanks and hyphens included.
constexpr std::size_t DOCUMENT_WORD_MOST = 65;      // characters of a word as shown
constexpr std::size_t DOCUMENT_THEME_MOST = 80;     // characters of a theme's name
constexpr std::size_t DOCUMENT_MESSAGE_MOST = 7200; // characters: twice the cells of a grid
// Bounds columns and rows, and the length field of a word too, since a word runs in a straight
// line.
constexpr int DOCUMENT_SIDE_MOST = PLACE_MAX_SIDE;

// ---------------------------------------------------------------- the settings' names

// A setting's values by name, in the order of its numbers.
struct DocumentChoice {
    // Both the key inside settings and the name that messages give.
    const char *field;
    int first; // the number of the first name
    // The position is the number: moving a name or inserting one before others changes what
    // documents already written mean.
    std::vector<const char *> names;
};

const DocumentChoice document_difficulty{"difficulty", 0, {"child", "adult"}};
// Numbered from 1, so "english" is 1 and "italian" is 5. A value of 0 has no name here and stops
// the writer.
const DocumentChoice document_char_set{
    "character_set", 1, {"english", "french", "spanish", "german", "italian"}};
const DocumentChoice document_printer{
    "printer", 0, {"ascii", "epson-fx", "ibm-proprinter", "ibm-graphics", "epson-lq"}};
const DocumentChoice document_quality{"quality", 0, {"draft", "letter"}};
const DocumentChoice document_word_list{"word_list", 0, {"typed", "small", "big", "unrestricted"}};
// With "none" at 0 the languages get the same numbers as in the character set: "french" is 2 in
// both.
const DocumentChoice document_spell{
    "spell_check", 0, {"none", "english", "french", "spanish", "german", "italian"}};

// The settings in the order of the document: each a choice of names, or a
// flag (true or false) when choice is null.
struct DocumentSetting {
    // When set, this decides the row and flag is not looked at; when null, flag must hold the key.
    const DocumentChoice *choice;
    const char *flag;
    // A pointer to member, so one loop can read or write any setting of a PuzzleSettings.
    int PuzzleSettings::*value;
};
// Reader and writer both walk this table. A row added here is written at its place and becomes
// required on reading, so documents without it are refused. Reading looks fields up by name and
// accepts them in any order.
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
    // For the character set, 2 gives k = 1 and "french", while 0 gives k = -1 and nullptr.
    const int k = value - c.first;
    return k >= 0 && k < static_cast<int>(c.names.size()) ? c.names[static_cast<std::size_t>(k)]
                                                          : nullptr;
}

// Joins the quoted names for a message: two give "draft" or "letter", and longer lists have commas
// with " or " before the last. The test for k == 0 comes first, so a single name would get no
// joiner.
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
    // On a refusal out keeps the characters converted so far, so callers must not use it after
    // false.
    out.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c;
        // The loop counts on utf8_next moving pos past the character it decodes; nothing else here
        // advances it.
        if (!utf8_next(utf8, pos, c))
            return false;
        // A character the code page lacks gives a negative number, so the one test below 0x20
        // catches it along with the control characters; 0x7F is the delete control.
        const int b = unicode_to_cp437(c);
        if (b < 0x20 || b == 0x7F)
            return false;
        // One byte for each character, which is why size() of the result can be held against
        // limits given in characters.
        out += static_cast<char>(b);
    }
    return true;
}

// For text already in code page 437. Text straight from the JSON is UTF-8 and goes to
// status_quoted directly; converting it here would garble accented letters.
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
    DocumentObject(const Json &doc, std::string where) : j_(doc), where_(std::move(where)) {}

    // The value of field name; a failure when it is missing.
    Status field(const char *name, const Json *&out)
    {
        auto it = j_.find(name);
        if (it == j_.end())
            return Status::fail(what(name) + " is missing");
        // Noted before the caller checks the type; no_more later treats every name in this list as
        // known.
        seen_.push_back(name);
        // Points into the document itself, so it is valid just as long as the document lives and
        // is not changed.
        out = &*it;
        return Status();
    }

    // The type is tested before get, because the library throws on a mismatch and its message
    // would not name the field as this one does.
    Status text(const char *name, std::string &out)
    {
        const Json *val;
        if (Status s = field(name, val); !s)
            return s;
        if (!val->is_string())
            return Status::fail(what(name) + " must be a text");
        out = val->get<std::string>();
        return Status();
    }

    // A text of at most most printable characters of code page 437.
    Status printable(const char *name, std::size_t most, std::string &out)
    {
        // The limit is held against the converted text, so an accented letter of two UTF-8 bytes
        // counts as one. An empty text passes. When the text is too long, out has already been
        // overwritten.
        std::string got;
        if (Status s = text(name, got); !s)
            return s;
        if (!document_cp437(got, out) || out.size() > most)
            return Status::fail(what(name) + " must be at most " + std::to_string(most) +
                                " printable characters of code page 437");
        return Status();
    }

    // Takes a whole number from lo to hi, both included; hi must not be negative, as it is
    // compared unsigned. A value with a fraction or exponent, even 3.0, is a float to the library
    // and is refused. Use out only after success, since a number out of range is stored too.
    Status number(const char *name, long lo, long hi, long &out)
    {
        const Json *val;
        if (Status s = field(name, val); !s)
            return s;
        bool ok = false;
        // Must be asked first: is_number_integer is true for unsigned values as well, and one
        // above the signed range would change its value when read as int64_t.
        if (val->is_number_unsigned()) {
            const std::uint64_t u = val->get<std::uint64_t>();
            // The upper limit is compared in 64 unsigned bits before the cast to long, so a huge
            // value fails here instead of wrapping into the range.
            ok = u <= static_cast<std::uint64_t>(hi) && static_cast<long>(u) >= lo;
            out = static_cast<long>(u);
        } else if (val->is_number_integer()) {
            const std::int64_t n = val->get<std::int64_t>();
            ok = n >= lo && n <= hi;
            out = static_cast<long>(n);
        }
        if (!ok)
            return Status::fail(what(name) + " must be a whole number from " + std::to_string(lo) +
                                " to " + std::to_string(hi) + ", not " + document_shown(*val));
        return Status();
    }

    // Stores 1 or 0, as the settings are ints. The JSON numbers 1 and 0 are refused; the field has
    // to be true or false.
    Status flag(const char *name, int &out)
    {
        const Json *val;
        if (Status s = field(name, val); !s)
            return s;
        if (!val->is_boolean())
            return Status::fail(what(name) + " must be true or false, not " + document_shown(*val));
        out = val->get<bool>() ? 1 : 0;
        return Status();
    }

    // Names are compared exactly, so "Adult" is refused where "adult" is meant. For the character
    // set "french" is found at k = 1 and stored as 1 + 1 = 2.
    Status choice(const DocumentChoice &c, int &out)
    {
        std::string name;
        // The reason from text is replaced, so a missing field and one of the wrong type both get
        // the list of names allowed.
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
        // To be called after the last field has been taken, or known fields would be reported as
        // foreign. Json keeps its keys sorted, so the first one named is first by key and not by
        // place in the text.
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
                return Status::fail((where_.empty() ? "" : where_ + ": ") + "the field " +
                                    status_quoted(it.key()) + " is not one of the format");
        return Status();
    }

    // Inside an object named "word 3" the field x becomes "word 3: x"; at the top level, where the
    // name is empty, it stays "x".
    std::string what(const std::string &name) const
    {
        return (where_.empty() ? "" : where_ + ": ") + name;
    }

    // A value for a message, kept short: a dump of more than 32 bytes is cut to 29 and "..." makes
    // it 32 again. The indent of -1 keeps it on one line, and the replace handler stops dump from
    // throwing on malformed UTF-8.
    static std::string document_shown(const Json &val)
    {
        if (val.is_string())
            return status_quoted(val.get<std::string>());
        const std::string dumped = val.dump(-1, ' ', false, Json::error_handler_t::replace);
        return dumped.size() > 32 ? dumped.substr(0, 29) + "..." : dumped;
    }

  private:
    // A reference, not a copy: the document must outlive this object.
    const Json &j_;
    std::string where_;
    // Names handed out by field, compared by no_more with the keys present.
    std::vector<std::string> seen_;
};

// Fills s one setting at a time, so after a failure it is partly changed. An unknown key is
// refused, as in the other objects.
Status document_settings(const Json &doc, PuzzleSettings &s)
{
    if (!doc.is_object())
        return Status::fail("settings must be an object");
    DocumentObject o(doc, "settings");
    for (const DocumentSetting &setting : document_settings_order) {
        Status status = setting.choice ? o.choice(*setting.choice, s.*setting.value)
                                       : o.flag(setting.flag, s.*setting.value);
        if (!status)
            return status;
    }
    return o.no_more();
}

// The rows of a grid or mask: rows texts of cols characters each.
Status document_rows(const Json &doc, const char *name, int cols, int rows,
                     std::vector<std::u32string> &out)
{
    // The count of rows must match exactly; document_parse indexes the result by y - 1 and x - 1
    // without further tests.
    if (!doc.is_array() || doc.size() != static_cast<std::size_t>(rows))
        return Status::fail(std::string(name) + " must be a list of " + std::to_string(rows) +
                            " rows");
    // The caller uses the same vector for the mask and then for the grid, so the earlier rows have
    // to go.
    out.clear();
    for (std::size_t y = 0; y < doc.size(); ++y) {
        if (!doc[y].is_string())
            return Status::fail(std::string(name) + ": row " + std::to_string(y + 1) +
                                " must be a text");
        const std::string &text = doc[y].get_ref<const std::string &>();
        // Decoded first so that columns are counted in characters: an accented capital takes two
        // bytes in UTF-8 but one cell.
        std::u32string row = utf8_decode(text);
        if (row.size() != static_cast<std::size_t>(cols))
            return Status::fail(std::string(name) + ": row " + std::to_string(y + 1) + " has " +
                                std::to_string(row.size()) + " characters, not " +
                                std::to_string(cols));
        out.push_back(std::move(row));
    }
    return Status();
}

// Takes x before y but names the row first: (3, 5) gives "row 5, column 3". Both count from 1, as
// in the document.
std::string document_cell(int x, int y)
{
    return "row " + std::to_string(y) + ", column " + std::to_string(x);
}

// Needs the settings, size, mask and letters of p in place, since each word is checked against
// them. Accepted words are appended to p.words as it goes, so a failure leaves the earlier ones
// there. An empty list is refused, which also means that a puzzle without words cannot be written.
Status document_words(const Json &doc, Puzzle &p)
{
    if (!doc.is_array() || doc.empty() || doc.size() > static_cast<std::size_t>(MAX_WORDS))
        return Status::fail("words must be a list of 1 to " + std::to_string(MAX_WORDS) + " words");
    for (std::size_t k = 0; k < doc.size(); ++k) {
        const std::string where = "word " + std::to_string(k + 1);
        if (!doc[k].is_object())
            return Status::fail(where + " must be an object");
        DocumentObject o(doc[k], where);
        PuzzleWord item;
        std::string shown, grid, grid_cp437, direction;
        long x, y, length;
        Status status;
        if (status = o.text("shown", shown); !status)
            return status;
        if (!document_cp437(shown, item.shown) || item.shown.empty() ||
            item.shown.size() > DOCUMENT_WORD_MOST)
            return Status::fail(where + ": shown must be 1 to " +
                                std::to_string(DOCUMENT_WORD_MOST) +
                                " letters, digits, blanks and hyphens");
        // Read as unsigned char because codes above 0x7F, the accented letters among them, could
        // be negative as plain char.
        for (unsigned char c : item.shown)
            if (c != ' ' && c != '-' && !place_grid_letter(c, p.settings.char_set))
                return Status::fail(where + ": " + document_quoted(std::string(1, char(c))) +
                                    " is not a letter of the puzzle's character set");
        if (status = o.text("grid", grid); !status)
            return status;
        // The grid field repeats what shown already determines, so the form is worked out here and
        // the field must agree with it: "ICE-CREAM" calls for "ICECREAM".
        item.placed = puzzle_placed_form(item.shown);
        if (!document_cp437(grid, grid_cp437) || grid_cp437 != item.placed)
            return Status::fail(where + ": grid must be " + document_quoted(item.placed) +
                                ", the word without its blanks and hyphens");
        if (status = o.number("x", 1, p.cols, x); !status)
            return status;
        if (status = o.number("y", 1, p.rows, y); !status)
            return status;
        if (status = o.text("direction", direction); !status)
            return status;
        // Tries the eight steps around a cell and keeps the one whose name matches; the step 0, 0
        // is no direction and is skipped. The flag ends both loops at once.
        bool named = false;
        for (int dy = -1; dy <= 1 && !named; ++dy)
            for (int dx = -1; dx <= 1 && !named; ++dx)
                if ((dx || dy) && direction == puzzle_direction_name(dx, dy)) {
                    item.dx = dx;
                    item.dy = dy;
                    named = true;
                }
        if (!named)
            return Status::fail(where + ": direction must be one of " +
                                place_directions_text(PLACE_LEVEL_3) + ", not " +
                                status_quoted(direction));
        if (status = o.number("length", 1, DOCUMENT_SIDE_MOST, length); !status)
            return status;
        // Another repeated value: the length comes from the word itself, and a field that differs
        // is refused, not adopted.
        if (length != item.length())
            return Status::fail(where + ": length must be " + std::to_string(item.length()) +
                                ", the letters of " + document_quoted(item.placed));
        if (status = o.no_more(); !status)
            return status;
        // The casts lose nothing, as number has held x to 1..cols and y to 1..rows.
        item.x = static_cast<int>(x);
        item.y = static_cast<int>(y);
        // Every letter inside the grid and its mask, and the grid's own.
        std::string read;
        // Follows the word from its first cell: at x = 3, y = 2 with dx = 1, dy = 0, four letters
        // visit columns 3 to 6 of row 2. The start is known to be in the grid but the end is not,
        // so each cell is tested before its letter is read.
        for (int n = 0; n < item.length(); ++n) {
            const int cx = item.x + n * item.dx, cy = item.y + n * item.dy;
            if (!p.in_mask(cx, cy))
                return Status::fail(where + " (" + document_utf8(item.placed) + ") runs " +
                                    (p.inside(cx, cy) ? "out of the mask" : "out of the grid") +
                                    " at " + document_cell(cx, cy));
            read += static_cast<char>(p.letter(cx, cy));
        }
        // Comparing with the grid also settles crossings: two words can share a cell only if both
        // have the grid's letter there.
        if (read != item.placed)
            return Status::fail(where + " (" + document_utf8(item.placed) + ") reads " +
                                document_quoted(read) + " in the grid at its place, " +
                                document_cell(item.x, item.y) + " " + direction);
        // Done once the whole word has been accepted. A cell shared by two words is cleared twice,
        // which does no harm.
        for (int n = 0; n < item.length(); ++n)
            p.filler[p.at(item.x + n * item.dx, item.y + n * item.dy)] = false;
        p.words.push_back(std::move(item));
    }
    return Status();
}

// Fills p step by step, so after a failure it is half built and must be thrown away; document_read
// and document_write each pass a fresh Puzzle.
Status document_parse(const Json &doc, Puzzle &p)
{
    if (!doc.is_object())
        return Status::fail("the document is no object");
    DocumentObject o(doc, "");
    std::string text;
    long n;
    Status status;
    // A missing format, one that is no text and a different one all get the same answer, as each
    // means this is some other kind of JSON.
    if (status = o.text("format", text); !status || text != DOCUMENT_FORMAT)
        return Status::fail(std::string("this is no puzzle document (its format must be \"") +
                            DOCUMENT_FORMAT + "\")");
    // The range goes far up so that a document of a later version gets the message below about its
    // version and not one about a number out of range.
    if (status = o.number("version", 1, 1000000, n); !status)
        return status;
    if (n > DOCUMENT_VERSION)
        return Status::fail("the document is of version " + std::to_string(n) +
                            ", newer than this program reads (" + std::to_string(DOCUMENT_VERSION) +
                            ")");
    if (status = o.printable("title", DOCUMENT_TITLE_MOST, p.title); !status)
        return status;
    const Json *val;
    if (status = o.field("settings", val); !status)
        return status;
    if (status = document_settings(*val, p.settings); !status)
        return status;
    if (status = o.printable("theme", DOCUMENT_THEME_MOST, p.theme); !status)
        return status;
    // As a text the seed keeps all its digits, where tools that hold JSON numbers as doubles would
    // round large ones. The highest seed has 20 digits, hence the limit on the length.
    if (status = o.text("seed", text); !status)
        return status;
    // A NUL would end the text early for the parser.
    if (text.size() > 20 || text.find('\0') != std::string::npos ||
        !rnd_parse_seed(text.c_str(), p.seed))
        return Status::fail("seed must be a whole number from 0 to 18446744073709551615 in "
                            "digits, not " +
                            status_quoted(text));
    long cols, rows;
    if (status = o.number("columns", 1, DOCUMENT_SIDE_MOST, cols); !status)
        return status;
    if (status = o.number("rows", 1, DOCUMENT_SIDE_MOST, rows); !status)
        return status;
    // Has to come before the mask and grid, which are stored through at() into arrays of this
    // size.
    p.resize(static_cast<int>(cols), static_cast<int>(rows));

    // The mask first: it says which cells must hold a letter.
    if (status = o.field("mask", val); !status)
        return status;
    std::vector<std::u32string> lines;
    // A null mask means that the full rectangle belongs to the puzzle. The field itself must still
    // be present.
    if (!val->is_null()) {
        if (status = document_rows(*val, "mask", p.cols, p.rows, lines); !status)
            return status;
        // As long as letters, so that at() gives the index for both.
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
        // With every cell masked out no letter could be placed, so a mask of "." alone is refused.
        if (std::find(p.mask.begin(), p.mask.end(), true) == p.mask.end())
            return Status::fail("mask: no cell is in the puzzle");
    }
    if (status = o.field("grid", val); !status)
        return status;
    if (status = document_rows(*val, "grid", p.cols, p.rows, lines); !status)
        return status;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            const char32_t c =
                lines[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
            // The sign of b is tested below before the cast to unsigned char, which would turn -1
            // into 255, a valid code.
            const int b = unicode_to_cp437(c);
            if (!p.in_mask(x, y)) {
                // Tested on the character as read: a plain blank is required, and a letter outside
                // the mask is an error, not ignored.
                if (c != ' ')
                    return Status::fail("grid: " + document_cell(x, y) +
                                        " lies outside the mask and must be blank");
                p.letters[p.at(x, y)] = ' ';
            } else if (b < 0 ||
                       !place_grid_letter(static_cast<unsigned char>(b), p.settings.char_set)) {
                std::string shown;
                utf8_append(shown, c);
                return Status::fail("grid: " + document_cell(x, y) + " holds " +
                                    status_quoted(shown) +
                                    ", not a capital or digit of the puzzle's character set");
            } else {
                p.letters[p.at(x, y)] = static_cast<unsigned char>(b);
            }
        }
    if (status = o.printable("message", DOCUMENT_MESSAGE_MOST, p.message); !status)
        return status;
    if (status = o.field("words", val); !status)
        return status;
    if (status = document_words(*val, p); !status)
        return status;
    if (status = o.no_more(); !status)
        return status;

    // The cells no word uses must spell the message, compared as place_message_letters gives it.
    // This has to wait until document_words has cleared the filler flags of all the words. Without
    // a message the leftover letters are not checked.
    if (!p.message.empty()) {
        if (status = place_check_message(p.message, p.settings.char_set); !status)
            return status;
        const std::string left = puzzle_leftover(p);
        if (left != place_message_letters(p.message))
            return Status::fail("the leftover letters spell " + document_quoted(left) +
                                ", not the message " + document_quoted(p.message));
    }
    // Comes last, when the words have all been accepted and are in p.
    place_marks(p);
    return Status();
}

// The puzzle of a document's JSON, with any fault of the library's kept
// as a refusal.
Status document_parse_guarded(const Json &doc, Puzzle &p)
{
    // Catches the library's own exceptions; others, such as running out of memory, pass on to the
    // caller.
    try {
        return document_parse(doc, p);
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
    // Size and grid are checked before document_write goes over the cells, because its loops read
    // letters by cols and rows.
    if (p.cols < 1 || p.rows < 1 || p.cols > DOCUMENT_SIDE_MOST || p.rows > DOCUMENT_SIDE_MOST)
        return Status::fail("a document holds grids of 1 x 1 to " +
                            std::to_string(DOCUMENT_SIDE_MOST) + " x " +
                            std::to_string(DOCUMENT_SIDE_MOST) + ", not " + std::to_string(p.cols) +
                            " x " + std::to_string(p.rows));
    if (!puzzle_check_grid(p))
        return Status::fail("the puzzle's grid is not of its size");
    // An unplaced word has no position or direction to write, so it is named here, counted from 1.
    for (std::size_t k = 0; k < p.words.size(); ++k)
        if (!p.words[k].in_grid())
            return Status::fail("word " + std::to_string(k + 1) + " (" +
                                document_utf8(p.words[k].shown) + ") has no place in the grid");
    return Status();
}

} // namespace

// Sets json as its last step, so the caller's text is unchanged on every refusal.
Status document_write(const Puzzle &p, std::string &json)
{
    if (Status s = document_check(p); !s)
        return s;
    // The ordered kind keeps the keys as inserted, where Json would sort them. The order of the
    // assignments below is therefore the order in the document.
    OrderedJson way;
    way["format"] = DOCUMENT_FORMAT;
    way["version"] = DOCUMENT_VERSION;
    way["title"] = document_utf8(p.title);
    OrderedJson s;
    for (const DocumentSetting &setting : document_settings_order) {
        const int value = p.settings.*setting.value;
        if (!setting.choice) {
            // Any nonzero flag is written as true and so reads back as 1.
            s[setting.flag] = value != 0;
            continue;
        }
        // A number without a name cannot be expressed in the document, so the writer stops and
        // gives the number.
        const char *name = document_name_of(*setting.choice, value);
        if (!name)
            return Status::fail("the setting " + std::string(setting.choice->field) +
                                " is out of range (" + std::to_string(value) + ")");
        s[setting.choice->field] = name;
    }
    way["settings"] = s;
    way["theme"] = document_utf8(p.theme);
    way["seed"] = std::to_string(p.seed);
    way["columns"] = p.cols;
    way["rows"] = p.rows;
    // The mask starts as null and stays so for an unshaped puzzle, which is how the reader tells
    // that there is none.
    OrderedJson grid = OrderedJson::array(), mask = nullptr;
    for (int y = 1; y <= p.rows; ++y) {
        std::string row;
        // Cells outside the mask are written as blanks whatever letters holds there, since the
        // reader refuses anything else.
        for (int x = 1; x <= p.cols; ++x)
            utf8_append(row, p.in_mask(x, y) ? cp437_to_unicode(p.letter(x, y)) : U' ');
        grid.push_back(row);
    }
    if (p.shaped()) {
        mask = OrderedJson::array();
        for (int y = 1; y <= p.rows; ++y) {
            std::string row;
            for (int x = 1; x <= p.cols; ++x)
                row += p.in_mask(x, y) ? '#' : '.';
            mask.push_back(row);
        }
    }
    // Grid stands before mask in the text, although the reader needs the mask first; it finds
    // fields by name, so the two orders need not agree.
    way["grid"] = grid;
    way["mask"] = mask;
    way["message"] = document_utf8(p.message);
    OrderedJson words = OrderedJson::array();
    for (const PuzzleWord &item : p.words) {
        OrderedJson o;
        o["shown"] = document_utf8(item.shown);
        o["grid"] = document_utf8(item.placed);
        o["x"] = item.x;
        o["y"] = item.y;
        o["direction"] = puzzle_direction_name(item.dx, item.dy);
        o["length"] = item.length();
        words.push_back(o);
    }
    way["words"] = words;
    // Only what reads back is written.
    Puzzle back;
    // The text goes through the same checks as a document from outside, so a word that does not
    // match its grid, or a message the leftover letters do not spell, is refused here. The puzzle
    // read back is then dropped.
    if (Status read = document_parse_guarded(Json::parse(way.dump()), back); !read)
        return Status::fail("the puzzle cannot be kept as a document: " + read.why());
    // Two blanks of indent and a final newline are part of the fixed layout; changing either
    // changes the bytes of every document written again.
    json = way.dump(2) + "\n";
    return Status();
}

// Builds into a puzzle of its own and moves it to out at the end, so a refused document leaves the
// caller's puzzle as it was.
Status document_read(const std::string &json, Puzzle &out)
{
    // Tested before parsing, so an oversized text costs no parsing time or memory. A text of
    // exactly the limit is accepted.
    if (json.size() > DOCUMENT_MOST_BYTES)
        return Status::fail("the document is larger than 1 MB");
    Json doc;
    try {
        doc = Json::parse(json);
    } catch (const Json::exception &e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ...",
        // or out_of_range.406 for a number beyond a double.
        std::string why = e.what();
        // Drops the library's bracketed tag by starting two characters after "] "; when the mark
        // is not found, the whole text is kept.
        if (std::size_t at = why.find("] "); at != std::string::npos)
            why = why.substr(at + 2);
        return Status::fail("the document is no JSON: " + why);
    }
    Puzzle p;
    if (Status s = document_parse_guarded(doc, p); !s)
        return s;
    out = std::move(p);
    return Status();
}
