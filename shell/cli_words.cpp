// Word files as teachers have them: UTF-8 (or Windows-1252) text, one word
// a line or several split at commas and semicolons, any line end, blanks
// and tabs trimmed, quotes left out; every word checked by the rules of a
// typed word, every fault reported with its file and line.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "shell/cli.h"
#include "shell/shell.h"
#include "state/limits.h"
#include "themes/themes.h"

namespace
{

constexpr std::size_t WORD_LEN = 65;  // characters of a typed word
constexpr std::size_t TITLE_LEN = 60; // characters of the puzzle name
constexpr const char *TITLE_KEY = "title:";
constexpr std::size_t FAULTS_SHOWN = 20; // of one file
constexpr const char *SAVE_AS_UTF8 = "save the file as UTF-8";

// ---------------------------------------------------------------- characters

// Windows-1252 at 0x80..0x9F; 0 where it has no character.
constexpr char32_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The letters with an accent that the character sets hold, as a base
// letter and a combining mark: what composing to NFC makes of the pair.
struct CliComposed {
    char32_t base, mark, letter;
};
constexpr CliComposed CLI_COMPOSED[] = {
    {'A', 0x300, 0xC0}, {'A', 0x301, 0xC1}, {'A', 0x302, 0xC2},  {'A', 0x303, 0xC3},
    {'A', 0x308, 0xC4}, {'A', 0x30A, 0xC5}, {'C', 0x327, 0xC7},  {'E', 0x300, 0xC8},
    {'E', 0x301, 0xC9}, {'E', 0x302, 0xCA}, {'E', 0x308, 0xCB},  {'I', 0x300, 0xCC},
    {'I', 0x301, 0xCD}, {'I', 0x302, 0xCE}, {'I', 0x308, 0xCF},  {'N', 0x303, 0xD1},
    {'O', 0x300, 0xD2}, {'O', 0x301, 0xD3}, {'O', 0x302, 0xD4},  {'O', 0x303, 0xD5},
    {'O', 0x308, 0xD6}, {'U', 0x300, 0xD9}, {'U', 0x301, 0xDA},  {'U', 0x302, 0xDB},
    {'U', 0x308, 0xDC}, {'Y', 0x301, 0xDD}, {'Y', 0x308, 0x178},
};

// The letter base and mark compose to, 0 when none.
char32_t cli_compose_pair(char32_t base, char32_t mark)
{
    const bool small = base >= 'a' && base <= 'z';
    const char32_t capital = small ? base - 0x20 : base;
    for (const CliComposed &c : CLI_COMPOSED)
        if (c.base == capital && c.mark == mark) {
            if (!small)
                return c.letter;
            return c.letter == 0x178 ? 0xFF : c.letter + 0x20;
        }
    return 0;
}

// Composes each letter and the accent after it into one character, as
// NFC does for the letters the sets hold: e + U+0301 is é.
std::u32string cli_compose(const std::u32string &text)
{
    std::u32string out;
    for (char32_t c : text) {
        if (!out.empty())
            if (char32_t letter = cli_compose_pair(out.back(), c)) {
                out.back() = letter;
                continue;
            }
        out += c;
    }
    return out;
}

// Apostrophes and quotation marks: left out of words ("VALENTINE'S").
bool cli_quote(char32_t c)
{
    switch (c) {
    case '\'':
    case '"':
    case '`':
    case 0xB4:   // acute accent
    case 0x2BC:  // modifier apostrophe
    case 0x2018: // single quotation marks
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x201C: // double quotation marks
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2032: // primes
    case 0x2033:
    case 0xAB: // guillemets
    case 0xBB:
    case 0x2039:
    case 0x203A:
        return true;
    default:
        return false;
    }
}

// What a character that cannot be seen, or an accent alone, is, with
// what to do about it; empty for a visible character.
std::string cli_invisible(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return "a control character; delete it";
    if (c == 0xA0 || c == 0x2007 || c == 0x202F)
        return "a no-break space; type a plain blank in its place";
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x3000)
        return "a wide or narrow space; type a plain blank in its place";
    if (c == 0xFEFF)
        return "a byte-order mark, which cannot be seen; delete it";
    if (c == 0xAD)
        return "a soft hyphen, which cannot be seen; delete it";
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2060 && c <= 0x2069) || c == 0x2028 || c == 0x2029)
        return "a mark that cannot be seen; delete it";
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
        (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F))
        return "an accent on its own; type the accented letter itself";
    return "";
}

// A character as a message shows it: 'c', or its code and what it is when
// it cannot be seen.
std::string cli_shown(char32_t c, std::string &hint)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    hint = cli_invisible(c);
    if (!hint.empty()) {
        std::string what = hint.substr(0, hint.find(';'));
        hint = hint.substr(hint.find(';') + 2);
        return std::string(code) + " (" + what + ")";
    }
    std::string out = "'";
    utf8_append(out, c);
    return out + "'";
}

// The code page 437 byte a typed character stores in character set set:
// capitals, digits, the blank and the hyphen, small letters made capitals,
// and the foreign letters of the set.  -1 when it cannot be typed.
int cli_typed_byte(char32_t c, int set)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
        return static_cast<int>(c);
    return charset_byte(set, c);
}

// Turns text into what typing it would store, a letter the set lacks
// folded to its base letters (folded says so); false with the reason for
// the first character that cannot be typed.
bool cli_typed(const std::u32string &text, int set, const char *what, std::string &out,
               std::string &why, bool *folded = nullptr)
{
    out.clear();
    for (char32_t c : text) {
        int b = cli_typed_byte(c, set);
        if (b >= 0) {
            out += static_cast<char>(b);
            continue;
        }
        if (const std::string base = charset_typed(set, c); !base.empty()) {
            out += base;
            if (folded)
                *folded = true;
            continue;
        }
        std::string hint;
        const std::string shown = cli_shown(c, hint);
        if (int holder = charset_holding(c); holder > 0)
            why = shown + " is not a letter of the " + charset_names(set).name +
                  " character set (--charset " + charset_names(holder).option + " has it)";
        else
            why = shown + " cannot be in " + what +
                  ": only letters, digits, blanks and hyphens can" +
                  (hint.empty() ? "" : "; " + hint);
        return false;
    }
    return true;
}

// The characters of UTF-8 text; false with the reason at the first
// malformed byte.
bool cli_decode(const std::string &utf8, std::u32string &out, std::string &why)
{
    out.clear();
    for (std::size_t k = 0; k < utf8.size();) {
        std::size_t at = k;
        char32_t c;
        if (!utf8_next(utf8, k, c)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "not UTF-8 text (byte 0x%02X at column %zu): %s",
                          static_cast<unsigned char>(utf8[at]), at + 1, SAVE_AS_UTF8);
            why = buf;
            return false;
        }
        out += c;
    }
    return true;
}

// Characters as UTF-8.
std::string cli_utf8_of(const std::u32string &text)
{
    std::string out;
    for (char32_t c : text)
        utf8_append(out, c);
    return out;
}

// ---------------------------------------------------------------- the file's text

// How the bytes of a file read: as UTF-8, or as Windows-1252 when they are
// not UTF-8 and hold no UTF-8 character of more than one byte (a file
// that does is UTF-8 damaged, not another code).
enum class CliCode { UTF8, CP1252, NEITHER };

CliCode cli_code_of(const std::string &data, std::size_t from, std::size_t &bad_at)
{
    bool malformed = false, multibyte = false;
    for (std::size_t k = from; k < data.size();) {
        std::size_t at = k;
        char32_t c;
        if (!utf8_next(data, k, c)) {
            if (!malformed)
                bad_at = at;
            malformed = true;
        } else if (k - at > 1) {
            multibyte = true;
        }
    }
    if (!malformed)
        return CliCode::UTF8;
    if (multibyte)
        return CliCode::UTF8; // damaged: its lines say where
    for (std::size_t k = from; k < data.size(); ++k) {
        const unsigned char b = static_cast<unsigned char>(data[k]);
        if (b >= 0x80 && b < 0xA0 && CP1252_HIGH[b - 0x80] == 0) {
            bad_at = k;
            return CliCode::NEITHER;
        }
    }
    return CliCode::CP1252;
}

// Windows-1252 bytes from from on as UTF-8.
std::string cli_from_cp1252(const std::string &data, std::size_t from)
{
    std::string out;
    for (std::size_t k = from; k < data.size(); ++k) {
        const unsigned char b = static_cast<unsigned char>(data[k]);
        utf8_append(out, b >= 0x80 && b < 0xA0 ? CP1252_HIGH[b - 0x80] : b);
    }
    return out;
}

// The line and column of byte at in data, lines ended as cli_next_line ends
// them.
void cli_place_of(const std::string &data, std::size_t from, std::size_t at, int &line,
                  std::size_t &column)
{
    line = 1;
    std::size_t start = from;
    for (std::size_t k = from; k < at; ++k)
        if (data[k] == '\n' || (data[k] == '\r' && (k + 1 >= data.size() || data[k + 1] != '\n'))) {
            ++line;
            start = k + 1;
        }
    column = at - start + 1;
}

// The line of text that starts at pos, without its end (LF, CR LF, or CR
// alone, as old Mac editors save); pos moves to the next line.
std::string cli_next_line(const std::string &text, std::size_t &pos)
{
    const std::size_t start = pos;
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return text.substr(start, end - start);
}

// ---------------------------------------------------------------- lines

// Tabs as blanks, and the blanks at both ends dropped.
std::u32string cli_trimmed(const std::u32string &text)
{
    std::u32string out = text;
    for (char32_t &c : out)
        if (c == '\t')
            c = ' ';
    std::size_t a = out.find_first_not_of(U' ');
    if (a == std::u32string::npos)
        return U"";
    std::size_t b = out.find_last_not_of(U' ');
    return out.substr(a, b - a + 1);
}

// The text after "# title:" when line (trimmed) is a title line, else
// false.
bool cli_title_line(const std::u32string &line, std::u32string &text)
{
    std::size_t k = 1;
    while (k < line.size() && line[k] == ' ')
        ++k;
    std::size_t n = std::strlen(TITLE_KEY);
    if (line.size() < k + n)
        return false;
    for (std::size_t m = 0; m < n; ++m) {
        char32_t c = line[k + m];
        if (c >= 'A' && c <= 'Z')
            c = c - 'A' + 'a';
        if (c != static_cast<char32_t>(TITLE_KEY[m]))
            return false;
    }
    text = line.substr(k + n);
    return true;
}

// The words of a line: a line that holds commas or semicolons is a list,
// split at them, each piece trimmed and empty pieces dropped.
std::vector<std::u32string> cli_pieces(const std::u32string &line)
{
    std::vector<std::u32string> pieces;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find_first_of(U",;", start);
        if (end == std::u32string::npos)
            end = line.size();
        std::u32string piece = cli_trimmed(line.substr(start, end - start));
        if (!piece.empty())
            pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

// A title in code page 437 from its characters.
Status cli_title_text(const std::u32string &text, int set, std::string &out)
{
    std::string why;
    if (!cli_typed(cli_trimmed(cli_compose(text)), set, "a title", out, why))
        return Status::fail(why);
    if (out.size() > TITLE_LEN)
        return Status::fail("the title has " + std::to_string(out.size()) +
                            " characters; at most " + std::to_string(TITLE_LEN) + " fit");
    return Status();
}

// The faults of one file: the first FAULTS_SHOWN kept, the rest counted.
struct CliFaults {
    std::string name;
    std::vector<std::string> shown;
    std::size_t count = 0;

    void add(int line, const std::string &why)
    {
        if (++count <= FAULTS_SHOWN)
            shown.push_back(name + ":" + std::to_string(line) + ": " + why);
    }
    Status status() const
    {
        if (count == 0)
            return Status();
        std::string why;
        for (const std::string &fault : shown)
            why += (why.empty() ? "" : "\n") + fault;
        if (count > FAULTS_SHOWN)
            why += "\n" + name + ": " + std::to_string(count - FAULTS_SHOWN) + " more faults";
        return Status::fail(why);
    }
};

// The notes of words typed with letters the set lacks, each folded to its
// base letters: the first few, then how many more.
constexpr int FOLDS_TOLD = 5;
void cli_note_folded(CliList &out, int line_no, const std::u32string &piece,
                     const std::string &word, int set)
{
    ++out.folded;
    if (out.folded <= FOLDS_TOLD) {
        out.notes.push_back(out.name + ":" + std::to_string(line_no) +
                            ": note: " + cli_utf8_of(piece) + " is typed as " + cli_utf8(word) +
                            " (the " + charset_names(set).name + " set lacks a letter of it)");
    } else if (out.folded == FOLDS_TOLD + 1) {
        out.notes.push_back(out.name + ": note: more words are typed with their letters folded "
                                       "in the same way");
    }
}

// One word of line line_no: checked as a typed word and added to out.
void cli_add_word(const std::u32string &piece, int line_no, int set, CliList &out,
                  CliFaults &faults, bool &too_many)
{
    std::string word, why;
    bool folded = false;
    if (!cli_typed(piece, set, "a word", word, why, &folded)) {
        faults.add(line_no, why);
        return;
    }
    if (word[0] == '-') {
        faults.add(line_no, "a word cannot begin with a hyphen");
        return;
    }
    std::vector<char> text(word.begin(), word.end());
    text.push_back('\0');
    create_trim(text.data());
    word = text.data();
    if (word.size() > WORD_LEN) {
        faults.add(line_no, "the word has " + std::to_string(word.size()) +
                                " characters; at most " + std::to_string(WORD_LEN) + " fit");
        return;
    }
    for (const CliWord &earlier : out.words)
        if (earlier.text == word) {
            faults.add(line_no, cli_utf8(word) + " is already in the list (line " +
                                    std::to_string(earlier.line) + ")");
            return;
        }
    if (static_cast<int>(out.words.size()) == MAX_WORDS) {
        if (!too_many)
            faults.add(line_no, "more than " + std::to_string(MAX_WORDS) +
                                    " words: a puzzle holds at most " + std::to_string(MAX_WORDS));
        too_many = true;
        return;
    }
    out.words.push_back(CliWord{word, line_no});
    if (folded)
        cli_note_folded(out, line_no, piece, word, set);
}

} // namespace

Status cli_theme_title(const Theme &theme, int set, std::string &out)
{
    // As the menus title a theme: in its own case ("Farm Animals"), where
    // its letters are plain; else as a typed title.
    const std::string &t = theme.title;
    if (!t.empty() && t.size() <= TITLE_LEN &&
        t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -") ==
            std::string::npos) {
        out = t;
        return Status();
    }
    return cli_title(t, set, out);
}

Status cli_title(const std::string &utf8, int set, std::string &out)
{
    std::u32string text;
    std::string why;
    if (!cli_decode(utf8, text, why))
        return Status::fail(why);
    return cli_title_text(text, set, out);
}

Status cli_message(const std::string &utf8, int set, std::string &out)
{
    std::u32string text;
    std::string why;
    if (!cli_decode(utf8, text, why))
        return Status::fail(why);
    // The marks a message may hold besides what a title holds.
    std::u32string plain;
    for (char32_t c : cli_compose(text))
        plain += c == U'\u2019' || c == U'\u2018' ? U'\'' : c;
    out.clear();
    std::u32string rest;
    for (char32_t c : cli_trimmed(plain)) {
        if (c == '\'' || c == '.' || c == ',' || c == '!' || c == '?') {
            std::string part;
            if (!rest.empty() && !cli_typed(rest, set, "a message", part, why))
                return Status::fail(why);
            out += part + static_cast<char>(c);
            rest.clear();
        } else {
            rest += c;
        }
    }
    std::string part;
    if (!rest.empty() && !cli_typed(rest, set, "a message", part, why))
        return Status::fail(why);
    out += part;
    return Status();
}

std::string cli_stem_of_path(const std::string &path)
{
    if (path == "-")
        return "";
    std::string base = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    return base;
}

std::string cli_title_from_name(const std::string &path, int set)
{
    const std::string base = cli_stem_of_path(path);
    std::string out;
    for (std::size_t k = 0; k < base.size();) {
        char32_t c;
        int b = -1;
        if (utf8_next(base, k, c))
            b = cli_typed_byte(c, set);
        if (b < 0)
            b = ' ';
        if (b == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += static_cast<char>(b);
    }
    if (out.size() > TITLE_LEN)
        out.resize(TITLE_LEN);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

Status cli_parse_list(const std::string &name, const std::string &data, int set, CliList &out)
{
    out = CliList{};
    out.name = name;
    CliFaults faults{name, {}, 0};

    // A byte-order mark is no part of the first line.
    const std::size_t from = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::size_t bad_at = 0;
    std::string converted;
    const std::string *text = &data;
    switch (cli_code_of(data, from, bad_at)) {
    case CliCode::UTF8:
        break;
    case CliCode::CP1252:
        converted = cli_from_cp1252(data, from);
        text = &converted;
        out.notes.push_back(name + ": note: the file is not UTF-8; it was read as Windows-1252 (" +
                            SAVE_AS_UTF8 + " to be sure)");
        break;
    case CliCode::NEITHER: {
        int line;
        std::size_t column;
        cli_place_of(data, from, bad_at, line, column);
        char buf[112];
        std::snprintf(buf, sizeof buf,
                      "not UTF-8 or Windows-1252 text (byte 0x%02X at column %zu): %s",
                      static_cast<unsigned char>(data[bad_at]), column, SAVE_AS_UTF8);
        faults.add(line, buf);
        return faults.status();
    }
    }

    // Line by line: a file of many lines is never held twice.
    bool too_many = false, quotes_told = false;
    int line_no = 0;
    for (std::size_t pos = text == &data ? from : 0; pos < text->size();) {
        ++line_no;
        std::u32string chars;
        std::string why;
        if (!cli_decode(cli_next_line(*text, pos), chars, why)) {
            faults.add(line_no, why);
            continue;
        }
        const std::u32string line = cli_trimmed(cli_compose(chars));
        if (line.empty())
            continue;
        if (line[0] == '#') {
            std::u32string title;
            if (line_no == 1 && cli_title_line(line, title))
                if (Status s = cli_title_text(title, set, out.title); !s)
                    faults.add(line_no, s.why());
            continue;
        }
        for (std::u32string piece : cli_pieces(line)) {
            std::u32string kept;
            for (char32_t c : piece)
                if (!cli_quote(c))
                    kept += c;
            if (kept.size() != piece.size() && !quotes_told) {
                out.notes.push_back(name + ":" + std::to_string(line_no) +
                                    ": note: apostrophes and quotes are left out of the words (" +
                                    cli_utf8_of(piece) + " is taken as " +
                                    cli_utf8_of(cli_trimmed(kept)) + ")");
                quotes_told = true;
            }
            kept = cli_trimmed(kept);
            if (!kept.empty())
                cli_add_word(kept, line_no, set, out, faults, too_many);
        }
    }
    if (faults.count == 0 && out.words.empty())
        faults.add(line_no > 0 ? line_no : 1, "the list holds no words");
    return faults.status();
}

Status cli_read_list(const std::string &path, int set, CliList &out)
{
    std::string data;
    std::string name = path == "-" ? "(standard input)" : path;
    // Typed at the terminal, the list ends only when the user ends it.
    if (path == "-" && ::isatty(STDIN_FILENO))
        cli_say("type the words, one a line; end the list with Ctrl+D");
    Status s = cli_read_file(path, data);
    if (!s)
        return Status::fail(name + ": " + s.why());
    s = cli_parse_list(name, data, set, out);
    out.path = path;
    return s;
}

std::string cli_utf8(const std::string &cp437)
{
    std::string out;
    for (unsigned char b : cp437)
        utf8_append(out, cp437_to_unicode(b));
    return out;
}
