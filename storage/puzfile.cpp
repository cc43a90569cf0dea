// Puzzle files: the writer, the loader, and saving and loading by name.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "document/document.h"
#include "engine/engine.h"
#include "engine/shaped.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/files.h"
#include "state/state.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

constexpr int LINE_MAX_CHARS = 80; // the reader takes at most this of a line
constexpr int TITLE_MAX = 60;
constexpr int WORD_MAX = 65;
constexpr int MARK_MAX = 255;               // ends and sides use 8 bits
constexpr long FILE_MAX = 4L * 1024 * 1024; // far beyond any puzzle file
constexpr long NUMBER_CAP = 1000000;        // larger numbers read as this

// The eight settings in file order with their ranges: the variable of the
// puzzle state and the field of a Puzzle's settings each one fills.
struct SettingRange {
    i16 *var;
    int PuzzleSettings::*field;
    i16 lo, hi;
    const char *name;
};
const SettingRange setting_ranges[8] = {
    {&printer, &PuzzleSettings::printer, 0, 4, "printer"},
    {&char_set, &PuzzleSettings::char_set, 1, 5, "character set"},
    {&auto_list_flag, &PuzzleSettings::auto_list_flag, 0, 3, "word list"},
    {&spell_dic, &PuzzleSettings::spell_dic, 0, 5, "spell-check dictionary"},
    {&difficulty, &PuzzleSettings::difficulty, 0, 1, "difficulty"},
    {&sort_flag, &PuzzleSettings::sort_flag, 0, 1, "sort"},
    {&mouse_state, &PuzzleSettings::mouse_state, 0, 1, "mouse"},
    {&quality, &PuzzleSettings::quality, 0, 1, "print quality"},
};

// A cursor over the bytes of a file, counting lines for the messages.
struct Reader {
    const char *p;
    const char *end;
    int line; // lines read so far: p is in line + 1
    // While watch is set, the first NUL kept of a line: its line and its
    // place in it (a C string would end there without a word).
    bool watch = false;
    int nul_line = 0, nul_at = 0;
};

// The refusal, its text made as printf makes it.
Status refuse(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
Status refuse(const char *fmt, ...)
{
    char why[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(why, sizeof why, fmt, ap);
    va_end(ap);
    return Status::fail(why);
}

// The next line without its end (LF or CR LF) into out, at most 80
// characters of it; the rest of a longer line is passed over.  len, when
// given, gets the bytes kept (a NUL among them included).  False when the
// file has no more lines.
bool read_line(Reader &r, char *out, std::size_t *len_out = nullptr)
{
    if (r.p >= r.end)
        return false;
    const char *start = r.p;
    const char *lf = static_cast<const char *>(std::memchr(r.p, '\n', r.end - r.p));
    const char *stop = lf ? lf : r.end;
    r.p = lf ? lf + 1 : r.end;
    ++r.line;
    if (stop > start && stop[-1] == '\r')
        --stop;
    std::size_t len = static_cast<std::size_t>(stop - start);
    if (len > LINE_MAX_CHARS)
        len = LINE_MAX_CHARS;
    std::memcpy(out, start, len);
    out[len] = '\0';
    if (len_out)
        *len_out = len;
    if (r.watch && r.nul_line == 0)
        if (const void *nul = std::memchr(start, '\0', len)) {
            r.nul_line = r.line;
            r.nul_at = static_cast<int>(static_cast<const char *>(nul) - start) + 1;
        }
    return true;
}

// White space as "%d" skips it.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Skips white space, counting the line ends passed.
void skip_space(Reader &r)
{
    while (r.p < r.end && is_space(*r.p)) {
        if (*r.p == '\n')
            ++r.line;
        ++r.p;
    }
}

// A decimal number as "%d" reads it at s: blanks, a sign, digits.  Returns
// the position after it, or nullptr when s holds no number.
const char *scan_number(const char *s, const char *end, long &value)
{
    while (s < end && (*s == ' ' || *s == '\t'))
        ++s;
    bool neg = false;
    if (s < end && (*s == '-' || *s == '+'))
        neg = *s++ == '-';
    if (s >= end || *s < '0' || *s > '9')
        return nullptr;
    long v = 0;
    for (; s < end && *s >= '0' && *s <= '9'; ++s)
        if (v < NUMBER_CAP)
            v = v * 10 + (*s - '0');
    if (v > NUMBER_CAP)
        v = NUMBER_CAP;
    value = neg ? -v : v;
    return s;
}

// One number of the size line, white space (line ends too) before it.
bool read_number(Reader &r, long &value)
{
    skip_space(r);
    const char *after = scan_number(r.p, r.end, value);
    if (!after)
        return false;
    r.p = after;
    return true;
}

// A line that holds one decimal number and nothing else but blanks.
bool number_line(const char *line, long &value)
{
    const char *end = line + std::strlen(line);
    const char *after = scan_number(line, end, value);
    if (!after)
        return false;
    while (after < end && (*after == ' ' || *after == '\t'))
        ++after;
    return after == end;
}

// The settings text after the "*": up to eight numbers, stopping at the
// first text that is not one.
int read_settings(const char *text, i16 *settings)
{
    const char *p = text;
    const char *end = text + std::strlen(text);
    int n = 0;
    while (n < 8) {
        long v;
        const char *after = scan_number(p, end, v);
        if (!after)
            break;
        settings[n++] = static_cast<i16>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
        p = after;
    }
    return n;
}

// The 1-based place of the first control byte (below 0x20, or 0x7F) in
// text, 0 when there is none: such a byte would reach the printer as a
// control code.
int control_at(const char *text, std::size_t len)
{
    for (std::size_t k = 0; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        if (c < 0x20 || c == 0x7F)
            return static_cast<int>(k) + 1;
    }
    return 0;
}

// Step 10 of the reader for one cell: letter line, ends line, sides line.
// Cells beyond the grid's columns are read and checked, and not kept.
Status read_cell(Reader &r, PuzFile &f, int x, int y)
{
    char line[LINE_MAX_CHARS + 2];
    long e, s;
    if (!read_line(r, line))
        return refuse("the file ends early (row %d, column %d)", y, x);
    unsigned char c = static_cast<unsigned char>(line[0]);
    int cell_line = r.line;
    for (long *val : {&e, &s}) {
        if (!read_line(r, line))
            return refuse("the file ends early (row %d, column %d)", y, x);
        if (!number_line(line, *val))
            return refuse("line %d holds text where a number is needed", r.line);
        if (*val < 0 || *val > MARK_MAX)
            return refuse("line %d: the mark %ld is out of range 0 to %d", r.line, *val, MARK_MAX);
    }
    // A cell whose marks put it in a word keeps its character, a digit
    // included; any other cell below "A" (the "0" of an empty one) is empty.
    bool in_word = e != 0 || (s & (SIDE_H | SIDE_V | SIDE_DR | SIDE_DL)) != 0;
    if (in_word && (c <= ' ' || c == 0x7F))
        return refuse("line %d: a word cell without its letter", cell_line);
    Puzzle &p = f.puzzle;
    if (x > p.cols)
        return Status();
    const std::size_t at = p.at(x, y);
    p.ends[at] = static_cast<std::uint8_t>(e);
    p.sides[at] = static_cast<std::uint8_t>(s);
    p.letters[at] = in_word || c >= 'A' ? c : 0;
    p.filler[at] = p.letters[at] == 0;
    return Status();
}

// Reads the pairs of word lines from..to onto the file's entries.
Status read_words(Reader &r, PuzFile &f, int from, int to)
{
    char w[LINE_MAX_CHARS + 2], wd[LINE_MAX_CHARS + 2];
    for (int k = from; k <= to; ++k) {
        if (!read_line(r, w) || !read_line(r, wd))
            return refuse("the file ends early (word %d)", k);
        f.w.emplace_back(w);
        f.wd.emplace_back(wd);
    }
    return Status();
}

// Checks one size number against its range.
Status size_in_range(long v, int lo, int hi, const char *what)
{
    if (v >= lo && v <= hi)
        return Status();
    return refuse("%s %ld is out of range %d to %d", what, v, lo, hi);
}

} // namespace

// ---------------------------------------------------------------- file layout

// Reads the layout into the scratch copy, checking each part before use.
Status puzfile_parse(const char *data, std::size_t size, PuzFile &f)
{
    f = PuzFile();
    Reader r{data, data + size, 0};
    char line[LINE_MAX_CHARS + 2];

    std::size_t line_len;
    if (!read_line(r, line, &line_len))
        return refuse("the file is empty");
    // Byte-order marks an editor put before the title are no part of it;
    // every one goes, so that the title saved loads back the same.
    while (line_len >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) {
        line_len -= 3;
        std::memmove(line, line + 3, line_len + 1);
    }
    char *star = static_cast<char *>(std::memchr(line, '*', line_len));
    std::size_t title_len = star ? static_cast<std::size_t>(star - line) : line_len;
    if (int at = control_at(line, title_len))
        return refuse("the title holds the control code %d at character %d",
                      static_cast<unsigned char>(line[at - 1]), at);
    Puzzle &p = f.puzzle;
    if (star) {
        *star = '\0';
        i16 settings[8];
        f.nsettings = read_settings(star + 1, settings);
        for (int k = 0; k < f.nsettings; ++k) {
            const SettingRange &s = setting_ranges[k];
            if (settings[k] < s.lo || settings[k] > s.hi)
                return refuse("the %s setting %d is out of range %d to %d", s.name, settings[k],
                              s.lo, s.hi);
            p.settings.*s.field = settings[k];
        }
    } else {
        f.old_layout = true;
    }
    if (std::strlen(line) > TITLE_MAX)
        return refuse("the title is longer than %d characters", TITLE_MAX);
    p.title = line;

    long ni, nhr, nvt;
    if (!read_number(r, ni) || !read_number(r, nhr) || !read_number(r, nvt)) {
        if (r.p >= r.end)
            return refuse("the file ends early (size line)");
        return refuse("line %d holds text where the grid size is needed", r.line + 1);
    }
    Status status = size_in_range(ni, 1, MAX_WORDS, "the word count");
    if (status)
        status = size_in_range(nhr, 1, MAX_COLS, "the column count");
    if (status)
        status = size_in_range(nvt, 1, MAX_ROWS, "the row count");
    if (!status)
        return status;
    const int n_words = static_cast<int>(ni);
    p.resize(static_cast<int>(nhr), static_cast<int>(nvt));
    skip_space(r);

    const int words_line = r.line; // word k: lines words_line + 2k - 1 and + 2k
    r.watch = true;
    status = read_words(r, f, 1, n_words);
    if (!status)
        return status;
    r.watch = false;
    for (int k = 1; k <= n_words; ++k) {
        for (int part = 0; part < 2; ++part) {
            const std::string &text = part == 0 ? f.w[k - 1] : f.wd[k - 1];
            int at = control_at(text.c_str(), text.size());
            // Any other control byte lies before a NUL, where the text ends.
            if (!at && r.nul_line == words_line + 2 * k - 1 + part)
                at = r.nul_at;
            if (at)
                return refuse("word %d holds the control code %d at character %d", k,
                              static_cast<unsigned char>(text[at - 1]), at);
        }
        if (f.w[k - 1].empty() || f.wd[k - 1].empty())
            return refuse("word %d is empty", k);
        if (f.w[k - 1].size() > WORD_MAX || f.wd[k - 1].size() > WORD_MAX)
            return refuse("word %d is longer than %d characters", k, WORD_MAX);
        PuzzleWord word;
        word.shown = f.wd[k - 1];
        word.placed = puzzle_placed_form(word.shown);
        p.words.push_back(std::move(word));
    }
    if (f.old_layout)
        if (status = read_words(r, f, n_words + 1, MAX_WORDS); !status)
            return status;

    for (int y = 1; y <= p.rows; ++y) {
        for (int x = 1; x <= MAX_COLS; ++x)
            if (status = read_cell(r, f, x, y); !status)
                return status;
        if (f.old_layout) {
            for (int k = 0; k < 3; ++k) {
                if (!read_line(r, line))
                    return refuse("the file ends early (row %d, column 26)", y);
            }
        }
    }

    for (bool filler : p.filler)
        if (!filler)
            return Status();
    return refuse("the grid holds no letter");
}

// The parsed file replaces the puzzle in memory; the settings the file
// lacks stay as they are, and the word lines go back as the file has them.
void puzfile_commit(const PuzFile &f)
{
    PuzzleSettings kept;
    for (const SettingRange &s : setting_ranges)
        kept.*s.field = *s.var;
    Puzzle p = f.puzzle;
    for (int k = f.nsettings; k < 8; ++k)
        p.settings.*setting_ranges[k].field = kept.*setting_ranges[k].field;
    // A set kept from memory does not stay beside a file's standard
    // printer, which has only the English letters (as choosing that
    // printer in the special features sets English).  A file that gives
    // both keeps both: its set shapes the filler, and what cannot go to
    // that printer is refused where it is printed.
    if (f.nsettings == 1 && p.settings.printer == 0)
        p.settings.char_set = 1;
    puzzle_to_state(p);
    for (std::size_t k = 0; k < f.w.size() && k + 1 < WORD_ROWS; ++k) {
        std::strcpy(w[k + 1], f.w[k].c_str());
        std::strcpy(wd[k + 1], f.wd[k].c_str());
    }
    // A file made where a mouse was in use cannot switch on one that is
    // not there.
    if (f.nsettings >= 7 && mouse_state == 1 && reset_mouse() == 0)
        mouse_state = 0;
}

void puzfile_load(const PuzFile &f)
{
    puzfile_commit(f);
    // The grid was trimmed when it was made: it comes back the size it
    // was saved at (trimming again could cut a fixed size, or the empty
    // columns an even width leaves).
    assemble_solution_kept();
    assemble_puzzle();
    saved = 1;
    prev = 1;
}

// The writer always writes the current layout, CR LF after every line.
bool puzfile_write(std::FILE *out)
{
    std::fprintf(out, "%s*%d %d %d %d %d %d %d %d\r\n", nam, printer, char_set, auto_list_flag,
                 spell_dic, difficulty, sort_flag, mouse_state, quality);
    std::fprintf(out, "%d %d %d\r\n", i, hr, vt);
    for (int k = 1; k <= i; ++k)
        std::fprintf(out, "%s\r\n%s\r\n", w[k], wd[k]);
    for (int y = 1; y <= vt + 1; ++y) {
        for (int x = 1; x <= MAX_COLS; ++x) {
            int c = plot[x][y] ? plot[x][y] : '0';
            std::fprintf(out, "%c\r\n%d\r\n%d\r\n", c, ends[x][y], sides[x][y]);
        }
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}

// ---------------------------------------------------------------- saving

// Readers of name see the old file or the whole new one, never a part.
Status puzfile_save_as(const char *name, const std::function<bool(std::FILE *)> &write)
{
    return files_replace(name, write);
}

Status puzfile_save_bytes(const char *name, const std::string &bytes)
{
    return puzfile_save_as(name, [&bytes](std::FILE *out) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
               std::fflush(out) == 0 && !std::ferror(out);
    });
}

// ---------------------------------------------------------------- saving and loading

// Menu item 1: the puzzle in memory to NAME.puz, or to NAME.json when it
// has a shape or a message (or the name typed ends so).
void save_puzzle()
{
    console_clrscr();
    if (prev == 0) {
        no_puz();
        return;
    }
    // A shape or a message: a .puz file keeps neither.
    const bool needed = shaped_in_memory();
    const StorageAsk ask{"to save", needed ? ".json" : ".puz", "puzzle", false,
                         true,      needed ? ".puz" : ".json"};
    // A name that is taken is written over only after a yes.
    std::string file;
    if (!storage_enter_to_write(ask, file, [needed](const std::string &typed) {
            return docfile_save_name(typed, needed);
        }))
        return;
    const char *name = file.c_str();
    const bool document = storage_ends_with(file, ".json");

    console_clrscr();
    console_gotoxy(30, 12);
    console_textcolor(LIGHTGRAY);
    console_cputs("SAVING ");
    console_textcolor(WHITE);
    console_cputs_utf8(name);
    console_textcolor(LIGHTGRAY);

    std::string json;
    Status status = document ? docfile_render(json) : Status();
    if (status)
        status = document ? puzfile_save_bytes(name, json) : puzfile_save_as(name, puzfile_write);
    if (!status) {
        dialog_failure("Cannot save to %s!", name, status.why().c_str());
        return;
    }
    saved = 1;
    std::snprintf(asc_name, sizeof asc_name, "%s.asc", flname);

    console_clrscr();
    console_gotoxy(30, 12);
    console_textcolor(YELLOW);
    console_cputs_utf8(name);
    console_textcolor(WHITE);
    console_cputs(" saved.");
    if (needed) {
        // Said, so that nobody looks for a .puz file.
        console_textcolor(LIGHTGRAY);
        console_gotoxy(5, 15);
        console_cputs("THE PUZZLE HAS A SHAPE OR A HIDDEN MESSAGE, WHICH A .puz FILE CANNOT");
        console_gotoxy(5, 16);
        console_cputs("KEEP: IT IS SAVED AS A PUZZLE DOCUMENT (.json), WHICH KEEPS EVERYTHING.");
    }
    console_textcolor(LIGHTGRAY);
    dialog_wait_key(30, 24, "*** Press any key ***");
}

// Menu item 2: NAME.puz or NAME.json becomes the puzzle in memory, or is
// refused whole.
void load_puzzle()
{
    console_clrscr();
    if (saved == 0) {
        console_gotoxy(1, 7);
        console_cputs("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  IF YOU LOAD ANOTHER ");
        console_cputs("PUZZLE, THE\n\rONE IN MEMORY WILL BE LOST!");
        if (!dialog_yes_no("PROCEED TO LOAD ANOTHER PUZZLE?", 4, 10))
            return;
    }
    std::string typed, file;
    if (enter_filename(StorageAsk{"to load", ".puz", "puzzle", true, true, ".json"}, typed) == '/')
        return;
    // The exact name, else the one file that matches it ignoring case.
    if (Status found = storage_resolve(typed, ".puz", file, ".json"); !found) {
        console_clrscr();
        dialog_failure("Cannot load from %s!", file.c_str(), found.why().c_str());
        return;
    }
    const bool document = storage_ends_with(file, ".json");
    if (const std::string stem = storage_stem(file, document ? ".json" : ".puz"); !stem.empty())
        std::snprintf(flname, sizeof flname, "%s", stem.c_str());
    const char *name = file.c_str();

    console_clrscr();
    console_gotoxy(30, 12);
    console_textcolor(LIGHTGRAY);
    console_cputs("LOADING ");
    console_textcolor(WHITE);
    console_cputs_utf8(name);
    console_textcolor(LIGHTGRAY);

    FilesRead got;
    if (Status status = files_read_plain(
            name, document ? DOCUMENT_MOST_BYTES : static_cast<std::size_t>(FILE_MAX), got);
        !status) {
        dialog_failure("Cannot load from %s!", name, status.why().c_str());
        return;
    }
    if (document) {
        Puzzle p;
        Status status = got.cut ? Status::fail("the document is larger than 1 MB")
                                : docfile_parse(got.bytes, p);
        if (!status) {
            dialog_failure("Cannot load from %s!", name,
                           ("The puzzle document is refused: " + status.why()).c_str());
            return;
        }
        docfile_load(p);
    } else {
        PuzFile f;
        if (Status status = puzfile_parse(got.bytes.data(), got.bytes.size(), f); !status) {
            dialog_failure("Cannot load from %s!", name,
                           ("The file is damaged: " + status.why()).c_str());
            return;
        }
        puzfile_load(f);
    }
    std::snprintf(asc_name, sizeof asc_name, "%s.asc", flname);
}
