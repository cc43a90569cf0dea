// The spell check of new words: Hunspell with the system's dictionaries of
// the five languages, each loaded the first time it is needed.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <hunspell.hxx>
#include <iconv.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "dictionary/dictionary.h"
#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/status.h"
#include "state/state.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

constexpr int SPELL_LANGUAGES = CHARSET_COUNT + 1; // indexed by spell_dic

constexpr int SPELL_TOP = 16;    // the dialogue's rows: 16 to 19, which the
constexpr int SPELL_BOTTOM = 19; // word window and the prompts leave free
// With suggestions to choose from, a boxed menu on rows 16 to 25; every
// caller paints its rows below the window again afterwards.
constexpr int SPELL_CHOICE_X = 6, SPELL_CHOICE_Y = 17, SPELL_CHOICE_BOTTOM = 25;
constexpr int SPELL_SUGGESTIONS = 3;         // as many as the box has room for
constexpr int SPELL_WARNING_SUGGESTIONS = 5; // on a line of text
constexpr int SPELL_ENTRY_LEN = 65;          // characters of a word as typed
constexpr int SPELL_ITEM_ROOM = 64;          // characters of a suggestion in its item

std::unique_ptr<Hunspell> spell_checker[SPELL_LANGUAGES];
std::string spell_encoding[SPELL_LANGUAGES]; // iconv name; empty for UTF-8
bool spell_tried[SPELL_LANGUAGES];
std::string spell_why[SPELL_LANGUAGES]; // why a dictionary could not be loaded

// Far beyond any dictionary (the largest are a few megabytes).
constexpr std::size_t SPELL_FILE_MAX = 64u * 1024 * 1024;

// The directories holding the dictionaries: those of DICPATH when it is
// set, else the system's.
std::vector<std::string> spell_dirs()
{
    std::vector<std::string> dirs;
    const char *env = std::getenv("DICPATH");
    std::string list = env && *env ? env : "/usr/share/hunspell";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

// The iconv name of a dictionary's SET encoding; empty for UTF-8.
std::string spell_iconv_name(std::string set)
{
    for (char &c : set)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (set.empty() || set == "UTF-8" || set == "UTF8")
        return "";
    if (set.rfind("MICROSOFT-", 0) == 0)
        set.erase(0, 10);
    return set;
}

// Converts text between two encodings; fails when a character has no
// place in the target or the encoding is unknown.
Status spell_convert(const std::string &in, const char *to, const char *from, std::string &out)
{
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Status::fail(std::string("no conversion from ") + from + " to " + to);
    std::string src = in;
    char *inp = src.data();
    std::size_t inleft = src.size();
    out.assign(src.size() * 4 + 8, '\0');
    char *outp = out.data();
    std::size_t outleft = out.size();
    bool ok = ::iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<std::size_t>(-1);
    ::iconv_close(cd);
    out.resize(out.size() - outleft);
    if (!ok || inleft != 0)
        return Status::fail(std::string("a character has no place in ") + to);
    return Status();
}

// The capital of a letter of Latin-1 (the letters code page 437 has).
char32_t spell_upper(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    return c;
}

// A word of the console in the dictionary's encoding, in capitals (the
// dictionaries accept the capital form of every word).
Status spell_to_dictionary(const std::string &word, int lang, std::string &out)
{
    std::string utf8;
    for (unsigned char b : word)
        utf8_append(utf8, spell_upper(cp437_to_unicode(b)));
    if (spell_encoding[lang].empty()) {
        out = utf8;
        return Status();
    }
    return spell_convert(utf8, spell_encoding[lang].c_str(), "UTF-8", out);
}

// A suggestion as the console shows it, as typing it would store it:
// capitals, the letters the character set lacks folded to their base
// letters (CHÈVRE is CHEVRE under French), other characters left out.
Status spell_to_console(const std::string &text, int lang, std::string &out)
{
    std::string utf8 = text;
    if (!spell_encoding[lang].empty())
        if (Status status = spell_convert(text, "UTF-8", spell_encoding[lang].c_str(), utf8);
            !status)
            return status;
    out.clear();
    for (char32_t c : utf8_decode(utf8))
        out += charset_typed(char_set, c);
    return Status();
}

// Clears the dialogue's rows, down to bottom.
void spell_clear(int bottom = SPELL_BOTTOM)
{
    for (int r = SPELL_TOP; r <= bottom; ++r) {
        console_gotoxy(1, r);
        console_clreol();
    }
}

// A dictionary file as Hunspell is given it: read whole by the plain-file
// reader (never a pipe, a device or a directory, never beyond the limit)
// into a file in memory, which Hunspell opens by its name under /proc, so
// that it reads these bytes and nothing else.
struct SpellCopy {
    int fd = -1;
    ~SpellCopy()
    {
        if (fd >= 0)
            ::close(fd);
    }
    std::string name() const { return "/proc/self/fd/" + std::to_string(fd); }
};

// Copies the dictionary file path; absent when nothing is there.
Status spell_copy(const std::string &path, SpellCopy &copy, bool &absent)
{
    FilesRead got;
    Status status = files_read_plain(path, SPELL_FILE_MAX, got);
    absent = !status && got.absent;
    if (!status)
        return Status::fail(path + ": " + status.why());
    if (got.cut)
        return Status::fail(path + ": the file is larger than 64 MB");
    copy.fd = ::memfd_create("gridgen-dictionary", MFD_CLOEXEC);
    if (copy.fd < 0)
        return Status::fail(path + ": " + std::strerror(errno));
    if (Status s = files_write_all(copy.fd, got.bytes.data(), got.bytes.size()); !s)
        return Status::fail(path + ": " + s.why());
    if (::access(copy.name().c_str(), R_OK) != 0)
        return Status::fail(path + ": " + std::strerror(errno));
    return Status();
}

// A .dic file begins with the count of its words.
bool spell_dic_like(const SpellCopy &copy)
{
    char head[8] = {};
    ssize_t got = ::pread(copy.fd, head, sizeof head, 0);
    std::size_t at = got >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    return got > static_cast<ssize_t>(at) && head[at] >= '0' && head[at] <= '9';
}

// Loads the dictionary of lang the first time it is asked for; nullptr
// when there is none, spell_why[lang] then saying why.
Hunspell *spell_open(int lang)
{
    if (spell_tried[lang])
        return spell_checker[lang].get();
    spell_tried[lang] = true;
    const std::string base = charset_names(lang).hunspell;
    spell_why[lang] = "no " + base + ".aff and " + base + ".dic in the dictionary directories";

    bool faulty = false;
    for (const std::string &dir : spell_dirs()) {
        SpellCopy aff, dic;
        bool aff_absent, dic_absent;
        Status aff_read = spell_copy(dir + "/" + base + ".aff", aff, aff_absent);
        Status dic_read = spell_copy(dir + "/" + base + ".dic", dic, dic_absent);
        if (aff_absent && dic_absent)
            continue;
        // The first faulty dictionary is the one told of.
        Status status = !aff_read ? aff_read : dic_read;
        if (status && !spell_dic_like(dic))
            status = Status::fail(dir + "/" + base + ".dic: not a Hunspell dictionary");
        if (!status) {
            if (!faulty)
                spell_why[lang] = status.why();
            faulty = true;
            continue;
        }
        auto checker = std::make_unique<Hunspell>(aff.name().c_str(), dic.name().c_str());
        std::string enc = spell_iconv_name(checker->get_dict_encoding());
        if (!enc.empty()) {
            iconv_t cd = ::iconv_open(enc.c_str(), "UTF-8");
            if (cd == reinterpret_cast<iconv_t>(-1))
                continue;
            ::iconv_close(cd);
        }
        spell_encoding[lang] = enc;
        spell_checker[lang] = std::move(checker);
        return spell_checker[lang].get();
    }
    return nullptr;
}

// Loads the dictionary of lang the first time; says once when it cannot.
Hunspell *spell_load(int lang)
{
    bool first = !spell_tried[lang];
    Hunspell *checker = spell_open(lang);
    if (checker || !first)
        return checker;

    const std::vector<std::string> dirs = spell_dirs();
    const std::string base = charset_names(lang).hunspell;
    // Where the files were found faulty, the path and what is wrong with
    // them ("x/en_US.dic: NOT A HUNSPELL DICTIONARY"); else where they
    // were looked for.
    std::string where;
    std::size_t colon = spell_why[lang].rfind(": ");
    if (colon == std::string::npos) {
        where = "(NO " + base + ".aff AND " + base + ".dic IN " +
                (dirs.empty() ? std::string("-") : dirs[0]) + ")";
    } else {
        where = "(" + spell_why[lang] + ")";
        for (std::size_t k = colon + 1; k < where.size(); ++k)
            if (where[k] >= 'a' && where[k] <= 'z')
                where[k] = static_cast<char>(where[k] - 'a' + 'A');
    }
    spell_clear();
    console_gotoxy(1, SPELL_TOP);
    console_textcolor(WHITE);
    console_cprintf("THE %s DICTIONARY CANNOT BE LOADED: WORDS ARE KEPT UNCHECKED.",
                    charset_names(lang).caps);
    console_gotoxy(1, SPELL_TOP + 1);
    console_textcolor(LIGHTGRAY);
    console_cprintf("%.79s", where.c_str());
    dialog_wait_key(30, SPELL_BOTTOM, "*** PRESS ANY KEY ***");
    spell_clear();
    return nullptr;
}

// The dialogue for a word the dictionary lacks, without suggestions: keep
// it or type it again (0).
int spell_not_found(const std::string &word, int lang)
{
    spell_clear();
    console_gotoxy(1, SPELL_TOP);
    console_textcolor(YELLOW);
    console_cprintf("%.40s", word.c_str());
    console_textcolor(WHITE);
    console_cprintf(" NOT FOUND IN THE %s DICTIONARY", charset_names(lang).caps);
    console_gotoxy(1, SPELL_TOP + 1);
    console_textcolor(LIGHTGRAY);
    console_cputs("NO SUGGESTIONS.");

    char answer[3];
    input_flush_typeahead();
    vertmenu(answer, menu_fill("", {"0 TYPE THE WORD AGAIN", "1 KEEP THE WORD AS TYPED"}), 4,
             SPELL_TOP);
    spell_clear();
    console_textcolor(LIGHTGRAY);
    return answer[0] == '0' ? 0 : 1;
}

// Up to most of the dictionary's suggestions for word (found, in its
// encoding) as the console shows them, at most longest characters each,
// without repeats or the word itself.
std::vector<std::string> spell_suggest(const std::string &word,
                                       const std::vector<std::string> &found, int lang,
                                       std::size_t most, int longest)
{
    std::vector<std::string> suggestions;
    for (const std::string &s : found) {
        if (suggestions.size() == most)
            break;
        std::string shown;
        if (!spell_to_console(s, lang, shown) || shown.empty() || shown == word ||
            shown.front() == '-' || shown.back() == '-' || static_cast<int>(shown.size()) > longest)
            continue;
        bool seen = false;
        for (const std::string &t : suggestions)
            seen = seen || t == shown;
        if (!seen)
            suggestions.push_back(shown);
    }
    return suggestions;
}

// The dialogue with suggestions, each an item of its own ("2 USE HOUSE"):
// 0 type the word again, 1 keep it, 2 + k use suggestion k.
int spell_choose(const std::string &word, int lang, const std::vector<std::string> &suggestions)
{
    spell_clear(SPELL_CHOICE_BOTTOM);
    char title[MENU_WIDTH];
    std::snprintf(title, sizeof title, "%.30s NOT FOUND IN THE %s DICTIONARY", word.c_str(),
                  charset_names(lang).caps);
    menu_fill(title, {"0 TYPE THE WORD AGAIN", "1 KEEP THE WORD AS TYPED"});
    int n = 2;
    for (const std::string &sug : suggestions) {
        std::snprintf(menu[n + 1], MENU_WIDTH, "%d USE %s", n, sug.c_str());
        ++n;
    }
    char answer[3];
    input_flush_typeahead();
    vertmenu(answer, n, SPELL_CHOICE_X, SPELL_CHOICE_Y);
    spell_clear(SPELL_CHOICE_BOTTOM);
    console_textcolor(LIGHTGRAY);
    return answer[0] - '0';
}

// True when one of the dictionary's suggestions for word (found), folded
// as typing folds it, is word.
bool spell_folds_to(const std::string &word, const std::vector<std::string> &found, int lang)
{
    for (const std::string &s : found) {
        std::string shown;
        if (spell_to_console(s, lang, shown) && shown == word)
            return true;
    }
    return false;
}

// Checks one word (no blank, no hyphen); asks the user when it is unknown.
// 0 when it is to be typed again; else 1, with the suggestion chosen in
// its place (of at most room characters) in use, or empty.
int spell_check_word(const std::string &word, int lang, Hunspell &checker, int room,
                     std::string &use)
{
    use.clear();
    std::string coded;
    bool convertible = spell_to_dictionary(word, lang, coded).ok();
    if (convertible && checker.spell(coded))
        return 1;

    // A word typed with its accents folded (CHEVRE for chèvre) is the
    // dictionary's word.  Suggesting is slow: done once for both.
    std::vector<std::string> found;
    if (convertible)
        found = checker.suggest(coded);
    if (spell_folds_to(word, found, lang))
        return 1;
    std::vector<std::string> suggestions =
        spell_suggest(word, found, lang, SPELL_SUGGESTIONS, std::min(room, SPELL_ITEM_ROOM));
    if (suggestions.empty())
        return spell_not_found(word, lang);
    int choice = spell_choose(word, lang, suggestions);
    if (choice >= 2 && choice - 2 < static_cast<int>(suggestions.size()))
        use = suggestions[static_cast<std::size_t>(choice - 2)];
    return choice == 0 ? 0 : 1;
}

// The words of item (blanks and hyphens between them), each checked apart.
std::vector<std::string> spell_words(const std::string &text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" -", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace

// Not 0 when every word of item passes the check of spell_dic's
// dictionary, or the user keeps the ones it lacks.
int scan_check(char *item)
{
    int lang = spell_dic;
    if (lang < 1 || lang >= SPELL_LANGUAGES)
        return 1;
    Hunspell *checker = spell_load(lang);
    if (!checker)
        return 1;

    std::string text = item;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" -", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start) {
            int room = SPELL_ENTRY_LEN - static_cast<int>(text.size() - (end - start));
            std::string use;
            if (!spell_check_word(text.substr(start, end - start), lang, *checker, room, use))
                return 0;
            if (!use.empty()) {
                text.replace(start, end - start, use);
                end = start + use.size();
            }
        }
        start = end + 1;
    }
    std::strcpy(item, text.c_str());
    return 1;
}

// The words of item that lang's dictionary lacks, with suggestions, and no
// question asked.
Status spell_unknown(const char *item, int lang, std::vector<SpellMiss> &misses)
{
    misses.clear();
    if (lang < 1 || lang >= SPELL_LANGUAGES)
        return Status::fail("no such dictionary");
    Hunspell *checker = spell_open(lang);
    if (!checker)
        return Status::fail(spell_why[lang]);
    for (const std::string &word : spell_words(item)) {
        std::string coded;
        bool convertible = spell_to_dictionary(word, lang, coded).ok();
        if (convertible && checker->spell(coded))
            continue;
        std::vector<std::string> found;
        if (convertible)
            found = checker->suggest(coded);
        if (spell_folds_to(word, found, lang))
            continue;
        misses.push_back(
            {word, spell_suggest(word, found, lang, SPELL_WARNING_SUGGESTIONS, SPELL_ENTRY_LEN)});
    }
    return Status();
}
