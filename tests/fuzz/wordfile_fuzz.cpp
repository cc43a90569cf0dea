// Fuzzes the word-file reader through make, in memory: whatever the file
// holds, the reader gives a list whose every word could have been typed,
// or faults it can show (at most 20 and a count); and a list it gives
// makes a puzzle whose every word lies in the grid where its place says,
// or a reason it cannot be made.  The first byte chooses the character set
// and the kind of puzzle.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/puzzle.h"
#include "keyboard/charset.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "shell/cli.h"
#include "state/state.h"
#include "storage/storage.h"
#include "tests/fuzz/fuzz.h"

namespace
{

// Lists this large take long to place and show nothing new.
constexpr std::size_t MAKE_LETTERS = 600;

void wordfile_fail(const char *what) { fuzz_fail("wordfile_fuzz", what); }

// A byte a typed word of set may hold.
bool wordfile_typed_byte(unsigned char b, int set)
{
    if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ' || b == '-')
        return true;
    return b >= 0x80 && charset_byte(set, cp437_to_unicode(b)) == b;
}

void wordfile_check_faults(const Status &s)
{
    if (s.why() == "unknown error")
        wordfile_fail("refused without a reason");
    std::stringstream in(s.why());
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        if (line.rfind("f.txt", 0) != 0)
            wordfile_fail("a fault that does not name the file");
    if (lines > 21)
        wordfile_fail("more than 20 faults and the count");
}

void wordfile_check_list(const CliList &list, int set)
{
    if (list.words.empty() || list.words.size() > 201)
        wordfile_fail("a list of no words or of more than 201");
    if (list.title.size() > 60)
        wordfile_fail("a title longer than 60");
    std::set<std::string> seen;
    for (const CliWord &word : list.words) {
        const std::string &text = word.text;
        if (text.empty() || text.size() > 65)
            wordfile_fail("a word empty or longer than 65");
        if (text.front() == ' ' || text.front() == '-' || text.back() == ' ' || text.back() == '-')
            wordfile_fail("a word begins or ends with a blank or a hyphen");
        for (unsigned char b : text)
            if (!wordfile_typed_byte(b, set))
                wordfile_fail("a word holds a byte that cannot be typed");
        if (!seen.insert(text).second)
            wordfile_fail("a word listed twice");
    }
}

// Every word of p lies in its grid where its place says.
void wordfile_check_puzzle(const Puzzle &p, const CliList &list)
{
    if (p.words.size() != list.words.size())
        wordfile_fail("the puzzle lost or gained a word");
    for (const PuzzleWord &word : p.words) {
        if (!word.in_grid())
            wordfile_fail("a word is not in the grid");
        for (int k = 0; k < word.length(); ++k) {
            const int x = word.x + k * word.dx, y = word.y + k * word.dy;
            if (!p.inside(x, y) || p.letter(x, y) != static_cast<unsigned char>(
                                                         word.placed[static_cast<std::size_t>(k)]))
                wordfile_fail("a word's place does not spell it");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = [] {
        state_reset();
        return state_alloc_matrices();
    }();
    if (!ready)
        wordfile_fail("no memory for the solution matrices");
    if (size == 0)
        return 0;
    const int set = 1 + data[0] % CHARSET_COUNT;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);

    CliList list;
    Status parsed = cli_parse_list("f.txt", text, set, list);
    if (!parsed) {
        wordfile_check_faults(parsed);
        return 0;
    }
    wordfile_check_list(list, set);

    std::size_t letters = 0;
    for (const CliWord &word : list.words)
        letters += word.text.size();
    if (letters > MAKE_LETTERS)
        return 0;
    PuzzleSettings settings;
    settings.char_set = set;
    settings.difficulty = (data[0] / CHARSET_COUNT) % 2;
    Puzzle p;
    Status made =
        cli_make_from_list(list, list.title.empty() ? "WORDS" : list.title, settings, data[0], p);
    if (!made) {
        if (made.why() == "unknown error")
            wordfile_fail("not made without a reason");
        return 0;
    }
    wordfile_check_puzzle(p, list);
    // Its outputs in memory: the puzzle file and the text export.
    std::string bytes;
    if (!files_render(puzfile_write, bytes) || !export_text_render(p, bytes))
        wordfile_fail("an output of a made puzzle could not be made");
    return 0;
}
