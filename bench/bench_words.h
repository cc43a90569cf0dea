// The word lists the benchmarks read: the fixed lists of bench/words, or
// any list given on the command line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "state/state.h"

struct BenchWords {
    std::string name;
    int set = 1; // character set: 2 for a list whose name ends in "-fr"
    std::vector<std::string> words;
};

// The words of a file as word entry takes them: capitals, the set's
// foreign letters as their bytes, at most the 201 a list holds; a word with
// another letter is left out (and named on standard error).
inline BenchWords bench_words_read(const std::filesystem::path &path)
{
    BenchWords list;
    list.name = path.stem().string();
    std::string file = path.filename().string();
    if (file.size() > 7 && file.compare(file.size() - 7, 7, "-fr.txt") == 0)
        list.set = 2;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && list.words.size() < MAX_WORDS) {
        std::string word;
        bool ok = true;
        for (char32_t c : utf8_decode(line)) {
            if (c == ' ' || c == '\t' || c == '\r')
                continue;
            if (c >= 'a' && c <= 'z')
                word += static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                word += static_cast<char>(c);
            else if (int b = charset_byte(list.set, c); b >= 0)
                word += static_cast<char>(b);
            else
                ok = false;
        }
        if (ok && !word.empty() && word.size() <= 65)
            list.words.push_back(word);
        else if (!word.empty())
            std::fprintf(stderr, "%s: %s left out\n", file.c_str(), line.c_str());
    }
    return list;
}

// The folder of the fixed lists: bench/words of the source tree it was
// built from, else found from the executable (build/bin/../../bench/words).
inline std::filesystem::path bench_words_dir()
{
#ifdef GRIDGEN_BENCH_WORDS
    if (std::filesystem::is_directory(GRIDGEN_BENCH_WORDS))
        return GRIDGEN_BENCH_WORDS;
#endif
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path() / ".." / ".." / "bench" / "words";
}

// Adds the lists named (without ".txt") that folder holds, in that order.
inline void bench_words_add_dir(const std::filesystem::path &folder,
                                const std::vector<std::string> &names,
                                std::vector<BenchWords> &lists)
{
    for (const std::string &name : names) {
        std::filesystem::path p = folder / (name + ".txt");
        if (std::filesystem::is_regular_file(p))
            lists.push_back(bench_words_read(p));
        else
            std::fprintf(stderr, "%s not found\n", p.c_str());
    }
}
