// Word files: UTF-8 text, one word a line, checked by the rules of a typed
// word, every fault reported with its file and line.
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

namespace
{

constexpr std::size_t WORD_LEN = 65;  // characters of a typed word
constexpr std::size_t TITLE_LEN = 60; // characters of the puzzle name
constexpr const char *TITLE_KEY = "title:";
constexpr std::size_t FAULTS_SHOWN = 20; // of one file

// A character as a message shows it: itself, or its code when it is
// invisible.
std::string cli_shown(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        return buf;
    }
    std::string out = "'";
    utf8_append(out, c);
    return out + "'";
}

// The code page 437 byte a typed character stores in character set set: capitals,
// digits, the blank and the hyphen, small letters made capitals, and the
// foreign letters of the set.  -1 when it cannot be typed.
int cli_typed_byte(char32_t c, int set)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
        return static_cast<int>(c);
    return charset_byte(set, c);
}

// Turns UTF-8 text into what typing it would store; false with the reason
// for the first character that cannot be typed.
bool cli_typed(const std::string &utf8, int set, const char *what, std::string &out,
               std::string &why)
{
    out.clear();
    for (std::size_t k = 0; k < utf8.size();) {
        std::size_t at = k;
        char32_t c;
        if (!utf8_next(utf8, k, c)) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "not UTF-8 text (byte 0x%02X at column %zu)",
                          static_cast<unsigned char>(utf8[at]), at + 1);
            why = buf;
            return false;
        }
        int b = cli_typed_byte(c, set);
        if (b >= 0) {
            out += static_cast<char>(b);
            continue;
        }
        int holder = charset_holding(c);
        if (holder > 0)
            why = cli_shown(c) + " is not a letter of the " + charset_names(set).name +
                  " character set (--charset " + charset_names(holder).option + " has it)";
        else
            why = cli_shown(c) + " cannot be in " + what +
                  ": only letters, digits, blanks and hyphens can";
        return false;
    }
    return true;
}

// Blanks and tabs only.
bool cli_blank_line(const std::string &line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The text after "# title:" when line is a title line, else false.
bool cli_title_line(const std::string &line, std::string &text)
{
    std::size_t k = 1;
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
        ++k;
    std::size_t n = std::strlen(TITLE_KEY);
    if (line.size() < k + n)
        return false;
    for (std::size_t m = 0; m < n; ++m) {
        char c = line[k + m];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != TITLE_KEY[m])
            return false;
    }
    text = line.substr(k + n);
    return true;
}

// Drops leading and trailing blanks.
std::string cli_strip(const std::string &text)
{
    std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    std::size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

} // namespace

Status cli_title(const std::string &utf8, int set, std::string &out)
{
    std::string why;
    std::string text = cli_strip(utf8);
    if (!cli_typed(text, set, "a title", out, why))
        return Status::fail(why);
    if (out.size() > TITLE_LEN)
        return Status::fail("the title has " + std::to_string(out.size()) +
                            " characters; at most " + std::to_string(TITLE_LEN) + " fit");
    return Status();
}

std::string cli_title_from_name(const std::string &path, int set)
{
    if (path == "-")
        return "";
    std::string base = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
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
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (out.size() > TITLE_LEN)
        out.resize(TITLE_LEN);
    return out;
}

Status cli_parse_list(const std::string &name, const std::string &data, int set, CliList &out)
{
    out = CliList{};
    out.name = name;
    std::vector<std::string> faults;
    auto fault = [&](int line, const std::string &why) {
        faults.push_back(name + ":" + std::to_string(line) + ": " + why);
    };

    std::size_t pos = 0;
    // A byte-order mark is no part of the first line.
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    int line_no = 0;
    bool too_many = false;
    while (pos < data.size()) {
        std::size_t lf = data.find('\n', pos);
        std::size_t stop = lf == std::string::npos ? data.size() : lf;
        std::string line = data.substr(pos, stop - pos);
        pos = lf == std::string::npos ? data.size() : lf + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        if (cli_blank_line(line))
            continue;
        if (line[0] == '#') {
            std::string text;
            if (line_no == 1 && cli_title_line(line, text)) {
                Status s = cli_title(text, set, out.title);
                if (!s)
                    fault(line_no, s.why());
            }
            continue;
        }

        // Trailing blanks and tabs cannot be seen: they are no part of it.
        line.erase(line.find_last_not_of(" \t") + 1);
        std::string word, why;
        if (!cli_typed(line, set, "a word", word, why)) {
            fault(line_no, why);
            continue;
        }
        if (word[0] == ' ' || word[0] == '-') {
            fault(line_no, "a word cannot begin with a blank or a hyphen");
            continue;
        }
        std::vector<char> text(word.begin(), word.end());
        text.push_back('\0');
        create_trim(text.data());
        word = text.data();
        if (word.size() > WORD_LEN) {
            fault(line_no, "the word has " + std::to_string(word.size()) + " characters; at most " +
                               std::to_string(WORD_LEN) + " fit");
            continue;
        }
        bool duplicate = false;
        for (const CliWord &earlier : out.words) {
            if (earlier.text == word) {
                fault(line_no, cli_utf8(word) + " is already in the list (line " +
                                   std::to_string(earlier.line) + ")");
                duplicate = true;
                break;
            }
        }
        if (duplicate)
            continue;
        if (static_cast<int>(out.words.size()) == MAX_WORDS) {
            if (!too_many)
                fault(line_no, "more than " + std::to_string(MAX_WORDS) +
                                   " words: a puzzle holds at most " + std::to_string(MAX_WORDS));
            too_many = true;
            continue;
        }
        out.words.push_back(CliWord{word, line_no});
    }
    if (faults.empty() && out.words.empty())
        fault(line_no > 0 ? line_no : 1, "the list holds no words");

    if (faults.empty())
        return Status();
    // A file that is no word list at all is told in a screenful.
    std::string why;
    for (std::size_t k = 0; k < faults.size() && k < FAULTS_SHOWN; ++k)
        why += (why.empty() ? "" : "\n") + faults[k];
    if (faults.size() > FAULTS_SHOWN)
        why += "\n" + name + ": " + std::to_string(faults.size() - FAULTS_SHOWN) + " more faults";
    return Status::fail(why);
}

Status cli_read_list(const std::string &path, int set, CliList &out)
{
    std::string data;
    std::string name = path == "-" ? "(standard input)" : path;
    // Typed at the terminal, the list ends only when the user ends it.
    if (path == "-" && ::isatty(STDIN_FILENO))
        std::fprintf(stderr, "gridgen: type the words, one a line; end the list with Ctrl+D\n");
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
