// Builds the 26 coded letter files of the puzzle dictionary from a word
// list of one word a line.
//
//   mkdict WORDLIST EXCLUDELIST OUTDIR [EXTRALIST]
//
// EXTRALIST adds words, one a line, where the word list has too few (it
// has no common word of 3 to 7 letters beginning with X).
//
// Kept: words of 3 to 7 small letters a-z (so no proper nouns, no
// apostrophes, no accents) with a vowel (so no abbreviation such as RPM),
// no Roman numeral, no word of the obscenity lists compiled into the
// program (English, French, Spanish, German, Italian) and none of the
// exclusion list; upper-cased, deduplicated and filed by first letter, each
// in a record of maxletters bytes padded with blanks and coded with the
// program's key.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "dictionary/dictionary.h"
#include "engine/rude.h"
#include "state/state.h"

using namespace state;

namespace
{

constexpr int MKDICT_SHORTEST = 3;

// True for a Roman numeral written the usual way (xxvi, clix): the list
// has them as words, but they make poor puzzle words.  "mix" is a word too.
bool mkdict_numeral(const std::string &word)
{
    static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
    return word != "mix" && std::regex_match(word, numeral);
}

// True for a word of MKDICT_SHORTEST to maxletters small letters with a
// vowel among them: a word without one is an abbreviation (rpm).
bool mkdict_wanted(const std::string &word)
{
    if (word.size() < MKDICT_SHORTEST || word.size() > static_cast<std::size_t>(maxletters))
        return false;
    for (char c : word)
        if (c < 'a' || c > 'z')
            return false;
    return word.find_first_of("aeiouy") != std::string::npos && !mkdict_numeral(word);
}

// Adds the words of the obscenity lists, in small letters.
void mkdict_add_rude(std::set<std::string> &out)
{
    for (const char *lang : {"en", "fr", "es", "de", "it"})
        for (std::string word : rude_words(lang)) {
            for (char &c : word)
                c = static_cast<char>(c - 'A' + 'a');
            out.insert(word);
        }
}

// Strips a trailing carriage return and surrounding blanks.
std::string mkdict_trim(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// The words to leave out, in small letters; '#' starts a comment line.
bool mkdict_read_exclusions(const char *path, std::set<std::string> &out)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "mkdict: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = mkdict_trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        for (char &c : line)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        out.insert(line);
    }
    return true;
}

// Writes the coded records of one letter file.
bool mkdict_write(const std::filesystem::path &file, const std::set<std::string> &words)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string &word : words) {
        char plain[16], coded[16];
        std::memset(plain, ' ', sizeof plain);
        std::memcpy(plain, word.data(), word.size());
        encode(plain, code, coded);
        out.write(coded, maxletters);
    }
    out.close();
    if (!out) {
        std::cerr << "mkdict: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

// Files the wanted words of one list by their first letter, in capitals.
bool mkdict_read_words(const char *path, const std::set<std::string> &excluded,
                       std::set<std::string> (&letters)[26])
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "mkdict: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = mkdict_trim(line);
        if (!mkdict_wanted(line) || excluded.count(line))
            continue;
        for (char &c : line)
            c = static_cast<char>(c - 'a' + 'A');
        letters[line[0] - 'A'].insert(line);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: mkdict WORDLIST EXCLUDELIST OUTDIR [EXTRALIST]\n";
        return 2;
    }
    state_reset();

    std::set<std::string> excluded;
    if (!mkdict_read_exclusions(argv[2], excluded))
        return 1;
    mkdict_add_rude(excluded);

    std::set<std::string> letters[26];
    if (!mkdict_read_words(argv[1], excluded, letters) ||
        (argc == 5 && !mkdict_read_words(argv[4], excluded, letters)))
        return 1;
    // The automatic list draws a letter first: each file must hold a word.
    for (int k = 0; k < 26; ++k)
        if (letters[k].empty()) {
            std::cerr << "mkdict: no word begins with " << static_cast<char>('A' + k)
                      << ": add one to the extra list\n";
            return 1;
        }

    std::error_code ec;
    std::filesystem::path out_dir(argv[3]);
    std::filesystem::create_directories(out_dir, ec);
    if (ec) {
        std::cerr << "mkdict: cannot make " << out_dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    std::size_t total = 0;
    for (int k = 0; k < 26; ++k) {
        std::string name(1, static_cast<char>('A' + k));
        if (!mkdict_write(out_dir / (name + ".dic"), letters[k]))
            return 1;
        total += letters[k].size();
    }
    std::cout << "mkdict: " << total << " words in " << out_dir.string() << "\n";
    return 0;
}
