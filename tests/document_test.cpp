// The puzzle document: puzzles of every shape, level and list placed and
// kept byte for byte, a faithful puzzle kept, the refusals of the reader,
// and the documents against their JSON Schema.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "document/document.h"
#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/random.h"
#include "tests/support.h"
#include "tests/word_lists.h"

namespace
{

using Json = nlohmann::ordered_json;

const std::vector<std::string> WEEK3 = {"BECAUSE",   "FRIEND", "ICE CREAM",  "T-SHIRT",
                                        "SEA HORSE", "X-RAY",  "WELL-BEING", "AFTER SCHOOL"};

class DocumentTest : public GridgenTest
{
  protected:
    // Writes p, reads it back, and writes that again: the same bytes.
    static std::string kept(const Puzzle &p, Puzzle &back)
    {
        std::string json, again;
        Status w = document_write(p, json);
        EXPECT_TRUE(w.ok()) << w.why();
        Status r = document_read(json, back);
        EXPECT_TRUE(r.ok()) << r.why() << "\n" << json;
        EXPECT_TRUE(document_write(back, again).ok());
        EXPECT_EQ(json, again);
        return json;
    }

    // A small puzzle in a heart with a message.
    static Puzzle small()
    {
        PlaceOptions o;
        EXPECT_TRUE(shape_named("heart", o.shape).ok());
        o.message = "HI THERE";
        Puzzle p;
        p.title = "FARM";
        p.seed = 7;
        rnd_seed(7);
        Status s = place_make(FARM, o, p);
        EXPECT_TRUE(s.ok()) << s.why();
        return p;
    }
};

// ---------------------------------------------------------------- placed and kept

TEST_F(DocumentTest, EveryShapeLevelAndListIsPlacedAsAskedAndKeptByteForByte)
{
    const std::vector<const std::vector<std::string> *> lists = {&FARM, &WEEK3, &TWENTY};
    const unsigned levels[] = {PLACE_LEVEL_1, PLACE_LEVEL_2, PLACE_LEVEL_3};
    std::vector<std::string> shapes = shape_names();
    shapes.push_back(""); // the whole grid
    int made = 0;
    for (const std::string &name : shapes)
        for (int level = 1; level <= 3; ++level)
            for (const std::vector<std::string> *list : lists)
                for (bool crossing : {true, false}) {
                    PlaceOptions o;
                    if (!name.empty()) {
                        ASSERT_TRUE(shape_named(name, o.shape).ok());
                    }
                    o.directions = levels[level - 1];
                    o.crossing = crossing;
                    const std::string what = (name.empty() ? "grid" : name) + " level " +
                                             std::to_string(level) + " list of " +
                                             std::to_string(list->size()) +
                                             (crossing ? "" : " without crossing");
                    Puzzle p;
                    p.title = "TABLE";
                    rnd_seed(static_cast<std::uint64_t>(++made));
                    Status s = place_make(*list, o, p);
                    ASSERT_TRUE(s.ok()) << what << ": " << s.why();

                    std::vector<int> words_on(p.letters.size(), 0);
                    for (const PuzzleWord &w : p.words) {
                        unsigned bit = 0;
                        for (unsigned b = 1; b <= PLACE_UP_LEFT * 2; b <<= 1) {
                            int dx, dy;
                            place_step(b, dx, dy);
                            if (dx == w.dx && dy == w.dy)
                                bit = b;
                        }
                        EXPECT_TRUE(bit & o.directions) << what << ": " << w.shown;
                        std::string read;
                        for (int k = 0; k < w.length(); ++k) {
                            const int x = w.x + k * w.dx, y = w.y + k * w.dy;
                            ASSERT_TRUE(p.in_mask(x, y)) << what << ": " << w.shown;
                            read += static_cast<char>(p.letter(x, y));
                            ++words_on[p.at(x, y)];
                        }
                        EXPECT_EQ(w.placed, read) << what;
                    }
                    for (std::size_t at = 0; at < p.letters.size(); ++at) {
                        EXPECT_EQ(words_on[at] == 0, p.filler[at]) << what;
                        if (!crossing) {
                            EXPECT_LE(words_on[at], 1) << what;
                        }
                        const bool in = p.mask.empty() || p.mask[at];
                        const unsigned char c = p.letters[at];
                        if (p.filler[at]) {
                            EXPECT_TRUE(in ? c >= 'A' && c <= 'Z' : c == ' ') << what;
                        }
                    }

                    Puzzle back;
                    kept(p, back);
                    EXPECT_EQ(p.letters, back.letters) << what;
                    EXPECT_EQ(p.filler, back.filler) << what;
                    EXPECT_EQ(p.ends, back.ends) << what;
                    EXPECT_EQ(p.sides, back.sides) << what;
                    EXPECT_EQ(p.mask, back.mask) << what;
                    ASSERT_EQ(p.words.size(), back.words.size()) << what;
                    for (std::size_t k = 0; k < p.words.size(); ++k) {
                        const PuzzleWord &a = p.words[k], &b = back.words[k];
                        EXPECT_EQ(a.shown, b.shown) << what;
                        EXPECT_EQ(a.placed, b.placed) << what;
                        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy)
                            << what << ": " << a.shown;
                    }
                    EXPECT_EQ(fill_seed(p), fill_seed(back)) << what;
                }
}

TEST_F(DocumentTest, AFaithfulPuzzleIsKeptWithItsForeignLetters)
{
    state::char_set = 2;
    state::difficulty = 1;
    std::strcpy(state::nam, "\x90T\x90 \x80"
                            "A");
    puzzle_list_to_state({"GAR\x80ON", "\x90T\x90", "MAISON", "CHAT", "ICI"});
    remake();
    ASSERT_EQ(1, state::prev);
    const Puzzle p = puzzle_from_state();
    Puzzle back;
    const std::string json = kept(p, back);
    EXPECT_NE(std::string::npos, json.find("\"title\": \"\u00c9T\u00c9 \u00c7A\"")) << json;
    EXPECT_NE(std::string::npos, json.find("\"character_set\": \"french\"")) << json;
    EXPECT_NE(std::string::npos, json.find("\"mask\": null")) << json;
    EXPECT_EQ(p.ends, back.ends);
    EXPECT_EQ(p.sides, back.sides);

    Puzzle lost = p;
    lost.words[1].x = 0;
    std::string out = "kept";
    const Status s = document_write(lost, out);
    EXPECT_EQ(0u, s.why().find("word 2 (")) << s.why();
    EXPECT_NE(std::string::npos, s.why().find(") has no place in the grid")) << s.why();
    EXPECT_EQ("kept", out);
}

// ---------------------------------------------------------------- refusals

TEST_F(DocumentTest, BadDocumentsAreRefusedWithTheReason)
{
    const Puzzle p = small();
    std::string good;
    ASSERT_TRUE(document_write(p, good).ok());
    const Json base = Json::parse(good);
    // The first cell of the mask's first row that is out, and one in.
    int out_x = 0;
    const std::string mask0 = base["mask"][0];
    for (std::size_t x = 0; x < mask0.size() && !out_x; ++x)
        if (mask0[x] == '.')
            out_x = static_cast<int>(x) + 1;
    ASSERT_GT(out_x, 0) << good;

    struct Case {
        const char *name;
        std::string text; // the document, when not from the edit
        void (*edit)(Json &);
        std::string reason; // the refusal starts with it
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": ", nullptr,
         "the document is no JSON: parse error at line 1, column 12"},
        {"nothing", "", nullptr, "the document is no JSON: "},
        {"a number beyond a double", "{\"version\": 7e7777}", nullptr,
         "the document is no JSON: number overflow parsing '7e7777'"},
        {"a list", "[1, 2]", nullptr, "the document is no object"},
        {"text beyond 1 MB", std::string(DOCUMENT_MOST_BYTES + 1, ' '), nullptr,
         "the document is larger than 1 MB"},
        {"another format", "", [](Json &j) { j["format"] = "crossword"; },
         "this is no puzzle document (its format must be \"gridgen-puzzle\")"},
        {"a later version", "", [](Json &j) { j["version"] = 2; },
         "the document is of version 2, newer than this program reads (1)"},
        {"a version in words", "", [](Json &j) { j["version"] = "1"; },
         "version must be a whole number from 1 to 1000000, not \"1\""},
        {"a title too long", "", [](Json &j) { j["title"] = std::string(61, 'T'); },
         "title must be at most 60 printable characters"},
        {"a control code in the title", "", [](Json &j) { j["title"] = "A\x01"; },
         "title must be at most 60 printable characters"},
        {"no settings", "", [](Json &j) { j.erase("settings"); }, "settings is missing"},
        {"a difficulty unknown", "", [](Json &j) { j["settings"]["difficulty"] = "hard"; },
         "settings: difficulty must be \"child\" or \"adult\", not \"hard\""},
        {"a flag in words", "", [](Json &j) { j["settings"]["sorted"] = "yes"; },
         "settings: sorted must be true or false, not \"yes\""},
        {"a setting unknown", "", [](Json &j) { j["settings"]["colour"] = "red"; },
         "settings: the field \"colour\" is not one of the format"},
        {"a seed as a number", "", [](Json &j) { j["seed"] = 7; }, "seed must be a text"},
        {"a seed beyond the largest", "", [](Json &j) { j["seed"] = "18446744073709551616"; },
         "seed must be a whole number from 0 to 18446744073709551615"},
        {"too many columns", "", [](Json &j) { j["columns"] = 61; },
         "columns must be a whole number from 1 to 60, not 61"},
        {"a fraction of a row", "", [](Json &j) { j["rows"] = 2.5; },
         "rows must be a whole number from 1 to 60, not 2.5"},
        {"a row too few", "", [](Json &j) { j["grid"].erase(j["grid"].size() - 1); },
         "grid must be a list of "},
        {"a short row", "", [](Json &j) { j["grid"][1] = "AB"; }, "grid: row 2 has 2 characters"},
        {"a small letter", "",
         [](Json &j) {
             std::string row = j["grid"][3];
             for (char &c : row)
                 if (c != ' ') {
                     c = 'q';
                     break;
                 }
             j["grid"][3] = row;
         },
         "grid: row 4, column "},
        {"a letter outside the mask", "",
         [](Json &j) {
             std::string row = j["mask"][0], letters = j["grid"][0];
             letters[row.find('.')] = 'Q';
             j["grid"][0] = letters;
         },
         "grid: row 1, column "},
        {"a mask of the wrong size", "", [](Json &j) { j["mask"].erase(0); },
         "mask must be a list of "},
        {"a mask of other marks", "",
         [](Json &j) {
             std::string row = j["mask"][0];
             row[0] = 'x';
             j["mask"][0] = row;
         },
         "mask: row 1, column 1 must be \"#\" (a cell of the puzzle) or \".\""},
        {"no words", "", [](Json &j) { j["words"] = Json::array(); },
         "words must be a list of 1 to 201 words"},
        {"a word without its x", "", [](Json &j) { j["words"][0].erase("x"); },
         "word 1: x is missing"},
        {"a word off the grid", "", [](Json &j) { j["words"][0]["y"] = 0; },
         "word 1: y must be a whole number from 1 to "},
        {"a direction unknown", "", [](Json &j) { j["words"][0]["direction"] = "sideways"; },
         "word 1: direction must be one of across, down, down-right, up-right, back, up, "
         "up-left, down-left, not \"sideways\""},
        {"a length that is not the word's", "", [](Json &j) { j["words"][0]["length"] = 1; },
         "word 1: length must be "},
        {"grid letters that are not the word's", "", [](Json &j) { j["words"][0]["grid"] = "XYZ"; },
         "word 1: grid must be "},
        {"a word the grid does not spell", "",
         [](Json &j) {
             std::string shown = j["words"][0]["shown"];
             shown[0] = shown[0] == 'Z' ? 'Y' : 'Z';
             j["words"][0]["shown"] = shown;
             j["words"][0]["grid"] = shown;
         },
         "word 1 ("},
        {"leftover letters that are not the message", "", [](Json &j) { j["message"] = "HI THEM"; },
         "the leftover letters spell \"HITHERE\""},
        {"a rude message", "", [](Json &j) { j["message"] = "ASS"; },
         "the message holds \"ASS\", a word of the obscenity list"},
        {"a field unknown", "", [](Json &j) { j["colour"] = "red"; },
         "the field \"colour\" is not one of the format"},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        if (c.edit) {
            Json j = base;
            c.edit(j);
            text = j.dump(2);
        }
        Puzzle out;
        out.title = "UNCHANGED";
        const Status s = document_read(text, out);
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(0u, s.why().find(c.reason)) << c.name << ": " << s.why();
        EXPECT_EQ("UNCHANGED", out.title) << c.name;
    }

    // A word that runs out of the mask, with the letters moved along.
    Json j = base;
    j["words"][0]["x"] = out_x;
    j["words"][0]["y"] = 1;
    j["words"][0]["direction"] = "across";
    Puzzle out;
    const Status s = document_read(j.dump(), out);
    EXPECT_NE(std::string::npos, s.why().find(") runs out of the mask at row 1, column "))
        << s.why();
}

TEST_F(DocumentTest, TheExampleOfTheFormatsPageReads)
{
    std::ifstream in(std::string(GRIDGEN_SOURCE_DIR) + "/doc/puzzle-format.md");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t from = page.find("```json\n"), to = page.find("\n```", from + 1);
    ASSERT_NE(std::string::npos, to);
    const std::string example = page.substr(from + 8, to - from - 8);
    Puzzle p;
    const Status s = document_read(example, p);
    ASSERT_TRUE(s.ok()) << s.why();
    EXPECT_EQ("HI", p.message);
    ASSERT_EQ(3u, p.words.size());
    EXPECT_EQ(3, p.words[2].x);
    EXPECT_FALSE(p.in_mask(1, 3));
}

// ---------------------------------------------------------------- the schema

TEST_F(DocumentTest, DocumentsMeetTheirSchema)
{
    // A message in a heart, a faithful rectangle, and a French fish.
    std::vector<std::string> docs;
    std::string json;
    ASSERT_TRUE(document_write(small(), json).ok());
    docs.push_back(json);
    PlaceOptions o;
    Puzzle p;
    p.title = "PLAIN";
    ASSERT_TRUE(place_make(FARM, o, p).ok());
    ASSERT_TRUE(document_write(p, json).ok());
    docs.push_back(json);
    ASSERT_TRUE(shape_named("fish", o.shape).ok());
    o.directions = PLACE_LEVEL_3;
    p = Puzzle();
    p.settings.char_set = 2;
    p.theme = "MER";
    ASSERT_TRUE(place_make({"\x90T\x90", "GAR\x80ON", "POISSON", "MER"}, o, p).ok());
    ASSERT_TRUE(document_write(p, json).ok());
    docs.push_back(json);

    const std::string schema = std::string(GRIDGEN_SOURCE_DIR) + "/doc/puzzle-format.schema.json";
    const std::string dir = enter_scratch_dir("schema").string();
    std::string files;
    for (std::size_t k = 0; k < docs.size(); ++k) {
        const std::string name = dir + "/doc" + std::to_string(k) + ".json";
        std::ofstream(name) << docs[k];
        files += " '" + name + "'";
    }
    // A document the schema must refuse, so that it is known to check.
    std::ofstream(dir + "/bad.json") << "{\"format\": \"gridgen-puzzle\", \"version\": 1}";
    const std::string check = "/usr/bin/python3 -c 'import json, sys, jsonschema\n"
                              "schema = json.load(open(sys.argv[1]))\n"
                              "jsonschema.Draft202012Validator.check_schema(schema)\n"
                              "v = jsonschema.Draft202012Validator(schema)\n"
                              "for name in sys.argv[2:]:\n"
                              "    errors = list(v.iter_errors(json.load(open(name))))\n"
                              "    bad = name.endswith(\"bad.json\")\n"
                              "    if bool(errors) != bad:\n"
                              "        print(name, [e.message for e in errors]); sys.exit(1)\n' '" +
                              schema + "'" + files + " '" + dir + "/bad.json'";
    EXPECT_EQ(0, std::system(check.c_str())) << "needs python3-jsonschema (scripts/setup.sh)";
}

} // namespace
