// Writes the web pages the browser tests and the paint bench open, each
// with a .json beside it that gives, independently of the page, what it
// should hold: every grid row's letters and every word's place.
//
//   webpage_pages DIR
//
// farm (an adult puzzle of the real engine), child (a child's), book (one
// puzzle of each foreign set), shape (a diamond with a secret message, by
// hand) and large (25 x 99, 200 words).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/puzzle.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "state/state.h"
#include "tests/webpage_fixtures.h"
#include "webpage/webpage.h"

namespace
{

// A puzzle as word entry and remake make it, with the settings given.
Puzzle pages_make(const char *title, const std::vector<std::string> &words, int adult, int char_set,
                  std::uint64_t seed)
{
    state_reset();
    if (!state_alloc_matrices())
        throw std::runtime_error("out of memory");
    state::difficulty = static_cast<i16>(adult);
    state::char_set = static_cast<i16>(char_set);
    std::strcpy(state::nam, title);
    rnd_seed(seed);
    puzzle_list_to_state(words);
    remake(); // a list that does not fit asks for a key, which throws here
    if (state::prev != 1)
        throw std::runtime_error(std::string(title) + ": the words do not fit");
    assemble_solution();
    assemble_puzzle();
    return puzzle_from_state();
}

std::string pages_utf8(const std::string &cp437)
{
    std::string out;
    for (char c : cp437)
        utf8_append(out, cp437_to_unicode(static_cast<unsigned char>(c)));
    return out;
}

nlohmann::json pages_facts(const Puzzle &p)
{
    nlohmann::json rows = nlohmann::json::array(), words = nlohmann::json::array();
    for (int y = 1; y <= p.rows; ++y) {
        std::string row;
        for (int x = 1; x <= p.cols; ++x)
            row += p.in_mask(x, y) ? pages_utf8(std::string(1, static_cast<char>(p.letter(x, y))))
                                   : " ";
        rows.push_back(row);
    }
    for (const PuzzleWord &w : p.words)
        words.push_back({{"shown", pages_utf8(w.shown)},
                         {"x", w.x},
                         {"y", w.y},
                         {"dx", w.dx},
                         {"dy", w.dy},
                         {"length", w.length()}});
    return {{"title", pages_utf8(p.title)},
            {"cols", p.cols},
            {"rows", p.rows},
            {"letters", rows},
            {"words", words},
            {"message", p.message}};
}

void pages_save(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error(path + ": cannot write");
}

void pages_write(const std::string &dir, const std::string &name,
                 const std::vector<WebpageEntry> &puzzles, bool book)
{
    std::string html;
    Status s = book ? webpage_write_book(puzzles, html) : webpage_write(puzzles[0].puzzle, html);
    if (!s)
        throw std::runtime_error(name + ": " + s.why());
    pages_save(dir + "/" + name + ".html", html);
    nlohmann::json sections = nlohmann::json::array();
    for (const WebpageEntry &e : puzzles)
        sections.push_back(pages_facts(e.puzzle));
    pages_save(dir + "/" + name + ".json", nlohmann::json{{"sections", sections}}.dump(1) + "\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: webpage_pages DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        const std::vector<std::string> farm = {
            "COW",    "HORSE", "PIG",    "SHEEP",      "GOAT",     "HEN",    "DUCK",   "GOOSE",
            "DONKEY", "LLAMA", "TURKEY", "GUINEA PIG", "SHEEPDOG", "RABBIT", "ROOSTER"};
        pages_write(dir, "farm", {{"", pages_make("ANIMALS OF THE FARM", farm, 1, 1, 2718)}},
                    false);
        pages_write(
            dir, "child",
            {{"", pages_make("MY PETS", {"CAT", "DOG", "FISH", "BIRD", "MOUSE"}, 0, 1, 31)}},
            false);
        // One puzzle of each foreign set, its words in code page 437.
        pages_write(
            dir, "book",
            {{"1", pages_make("EN FRAN\x80"
                              "AIS",
                              {"\x90T\x90", "GAR\x80ON", "CAF\x90", "MA\x80ON", "CITRON", "FRAISE"},
                              1, 2, 5)},
             {"2", pages_make("EL A\xA5O",
                              {"A\xA5O", "NI\xA5O", "SE\xA5OR",
                               "MA\xA5"
                               "ANA",
                               "CASA", "PERRO"},
                              1, 3, 6)},
             {"3", pages_make("DIE K\x9A"
                              "CHE",
                              {"K\x8E"
                               "SE",
                               "\x99L",
                               "M\x9A"
                               "SLI",
                               "BR\x99TCHEN", "TEE",
                               "K\x8E"
                               "FER"},
                              1, 4, 7)},
             {"4", pages_make("PAROLE ITALIANE",
                              {"PER\x95", "CAFF\x8A", "GI\x97", "PI\x97", "PERCH\x8A", "CARRO"}, 1,
                              5, 8)}},
            true);
        pages_write(dir, "shape", {{"", webpage_shape_puzzle()}}, false);
        pages_write(dir, "large", {{"", webpage_large_puzzle()}}, false);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "webpage_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
