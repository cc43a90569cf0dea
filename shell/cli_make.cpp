// Making and loading puzzles for the command line: the same engine calls,
// the same files and the same generator as word entry and the disk menu.
#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include "dictionary/dictionary.h"
#include "document/document.h"
#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "keyboard/charset.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/random.h"
#include "shell/cli.h"
#include "storage/storage.h"

namespace
{

// Turns a word list, a random draw, a theme or a saved file into a Puzzle. The makers seed the one
// shared random generator, draw words if they have to, and pass them to cli_make_words, which
// places them either as the menus do or by the placement options. Seeding has to come before the
// first draw, since drawing and placing take their numbers from the same run; that order is what
// makes a seed repeat a puzzle. Faults come back as a Status whose text is meant for the user.
constexpr std::size_t FILE_MAX = 4u * 1024 * 1024; // far beyond any list or puzzle

// The words drawn, as a list not read from a file.
CliList cli_list_of(const std::vector<std::string> &drawn)
{
    CliList list;
    for (const std::string &word : drawn)
        list.words.push_back(CliWord{word, 0});
    return list;
}

// A grown grid without a shape cut to the rows and columns its words
// reach, as the faithful engine trims its grids (and as a puzzle file is
// trimmed when it is loaded), the filler drawn again for the new size.
void cli_trim_to_words(Puzzle &p)
{
    // The box starts inside out, so the first word cell found sets all four sides, and x1 still 0
    // afterwards means no word cell was found. Cells count from 1. With words in columns 3 to 12,
    // x0 is 3 and x1 is 12: the new grid is 10 wide, its column 1 is read from old column 3, and a
    // word at x = 5 moves to x = 3.
    int x0 = p.cols + 1, x1 = 0, y0 = p.rows + 1, y1 = 0;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x)
            if (!p.is_filler(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // With no word cells, or words that already reach all four edges, the grid is left alone and
    // its filler is not drawn again.
    if (x1 == 0 || (x0 == 1 && y0 == 1 && x1 == p.cols && y1 == p.rows))
        return;
    Puzzle q = p;
    q.resize(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 1; y <= q.rows; ++y)
        for (int x = 1; x <= q.cols; ++x)
            if (!p.is_filler(x + x0 - 1, y + y0 - 1)) {
                q.letters[q.at(x, y)] = p.letter(x + x0 - 1, y + y0 - 1);
                q.filler[q.at(x, y)] = false;
            }
    for (PuzzleWord &word : q.words) {
        word.x -= x0 - 1;
        word.y -= y0 - 1;
    }
    // The words must have moved to the new origin before this, so that their positions agree with
    // the grid. The filler comes last, once the word letters are in their cells.
    place_marks(q);
    fill_puzzle(q);
    p = std::move(q);
}

} // namespace

std::vector<std::string> cli_shown_words(const CliList &list)
{
    std::vector<std::string> shown;
    for (const CliWord &word : list.words)
        shown.push_back(word.text);
    return shown;
}

Status cli_make_words(const std::vector<std::string> &shown, const std::string &title,
                      const PuzzleSettings &settings, const CliPlace &place, Puzzle &out)
{
    if (!place.used)
        return puzzle_make(title, settings, shown, out);
    // Built in a local puzzle, so a failed placement leaves out as it was.
    Puzzle p;
    p.title = title;
    p.settings = settings;
    if (Status s = place_make(shown, place.options, p); !s)
        return s;
    const PlaceOptions &o = place.options;
    // A size the user fixed is kept even when the words do not fill it, and a shape would lose its
    // outline. A message lies in the cells no word uses, which trimming would cut off or fill with
    // new letters.
    if (!o.fixed && o.shape.whole() && o.message.empty())
        cli_trim_to_words(p);
    out = std::move(p);
    return Status();
}

std::string cli_stray_readings(const CliPlace &place)
{
    // The counts are those the last placement left behind, so this has to be called before another
    // puzzle is made, and with the same place, which decides whose counts are read.
    int answers = 0, rude = 0, placements = 0;
    if (place.used) {
        const PlaceRounds &rounds = place_rounds();
        answers = rounds.kept.answers;
        rude = rounds.kept.rude;
        placements = rounds.rounds;
    } else {
        const RemakeRounds &rounds = remake_rounds();
        answers = rounds.answers;
        rude = rounds.rude;
        placements = rounds.rounds;
    }
    if (answers == 0 && rude == 0)
        return "";
    const std::string after =
        " after " + std::to_string(placements) + (placements == 1 ? " placement" : " placements");
    // With answers 1, rude 2 and placements 3 the middle of the line reads "1 listed word a second
    // time and 2 rude words after 3 placements".
    std::string what;
    if (answers > 0)
        what = std::to_string(answers) + (answers == 1 ? " listed word" : " listed words") +
               " a second time";
    if (rude > 0)
        what += (what.empty() ? "" : " and ") + std::to_string(rude) +
                (rude == 1 ? " rude word" : " rude words");
    return "warning: where its words cross, the grid spells " + what + after +
           " (another --seed may give a clean grid)";
}

Status cli_make_from_list(const CliList &list, const std::string &title,
                          const PuzzleSettings &settings, std::uint64_t seed, Puzzle &out,
                          const CliPlace &place)
{
    PuzzleSettings typed = settings;
    typed.auto_list_flag = 0;
    rnd_seed(seed);
    // The seed is noted after the call because a successful make replaces out as a whole; a seed
    // set earlier would be lost.
    Status s = cli_make_words(cli_shown_words(list), title, typed, place, out);
    out.seed = seed;
    return s;
}

Status cli_make_random(int words_wanted, int word_size, const std::string &title,
                       const PuzzleSettings &settings, std::uint64_t seed, CliList &words,
                       Puzzle &out, const CliPlace &place)
{
    PuzzleSettings drawn_settings = settings;
    drawn_settings.auto_list_flag = word_size;
    // The draw reads the word size from the settings in memory.
    puzzle_settings_to_state(drawn_settings);
    rnd_seed(seed);
    std::vector<std::string> drawn;
    // The draw waits for a key only to say the dictionary failed.
    try {
        drawn = auto_words(words_wanted);
    } catch (const ConsoleNoInput &) {
        return Status::fail("the dictionary cannot give " + std::to_string(words_wanted) +
                            " different words of this size (is the data directory installed?)");
    }
    // Filled before placing, so the caller has the drawn words even when they cannot be placed.
    words = cli_list_of(drawn);
    Status s = cli_make_words(drawn, title, drawn_settings, place, out);
    out.seed = seed;
    return s;
}

Status cli_make_theme(const Theme &theme, int words_wanted, int word_size, const std::string &title,
                      const PuzzleSettings &settings, std::uint64_t seed, CliList &words,
                      Puzzle &out, const CliPlace &place)
{
    rnd_seed(seed);
    std::vector<std::string> drawn;
    int available = 0;
    // Difficulty 0 is the child's puzzle; any other value draws from the adult's words.
    const bool adult = settings.difficulty != 0;
    if (Status s = theme_draw(theme, words_wanted, adult, word_size, drawn, available); !s) {
        // Only sizes 1 and 2 have an adjective; 3 adds none. A child's draw of 15 small words from
        // a theme with 9 reads "has 9 small words for a child, not the 15 asked for".
        const char *sizes[] = {"", "small ", "big "};
        const std::string kind =
            std::string(word_size == 1 || word_size == 2 ? sizes[word_size] : "") +
            (adult ? "words" : "words for a child");
        return Status::fail("the theme " + theme.name + " has " + std::to_string(available) + " " +
                            kind + ", not the " + std::to_string(words_wanted) +
                            " asked for: give --random " + std::to_string(available) + " or fewer" +
                            (adult ? "" : ", or --adult for more words"));
    }
    words = cli_list_of(drawn);
    // The flag is 0 here as for a typed list, although the words were drawn: the size went to
    // theme_draw directly, not through the settings.
    PuzzleSettings typed = settings;
    typed.auto_list_flag = 0;
    Status s = cli_make_words(drawn, title, typed, place, out);
    out.seed = seed;
    out.theme = theme.name;
    return s;
}

Status cli_read_file(const std::string &path, std::string &data)
{
    data.clear();
    FilesRead got;
    if (path != "-") {
        if (Status s = files_read_plain(path, FILE_MAX, got); !s) {
            // A pipe or a device is never waited on; standard input is.
            if (s.why() == FILES_NOT_PLAIN)
                return Status::fail("not a plain file (for standard input or a pipe, give - and "
                                    "send the text to standard input)");
            return s;
        }
        // A file over FILE_MAX is refused whole, since a list or puzzle cut short could still
        // parse and lose its end unnoticed.
        if (got.cut)
            return Status::fail("the file is larger than 4 MB");
    } else {
        if (Status s = files_read_fd(STDIN_FILENO, FILE_MAX, got); !s)
            return s;
        if (got.cut)
            return Status::fail("the input is larger than 4 MB");
    }
    data = std::move(got.bytes);
    return Status();
}

namespace
{

// path as a shell takes it back: in single quotes unless it is plain.
std::string cli_shell_word(const std::string &path)
{
    // An empty path is not plain and comes out as ''. A quote inside closes the quoting, adds an
    // escaped quote and opens it again: it's.puz becomes 'it'\''s.puz'.
    if (!path.empty() &&
        path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789._/-+,:@") == std::string::npos)
        return path;
    std::string out = "'";
    for (char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// True when data reads as a word list under some character set.
bool cli_is_word_list(const std::string &data)
{
    // One set that accepts the text is enough. The parsed list is thrown away, so the empty name,
    // used only in messages, does no harm.
    for (int set = 1; set <= CHARSET_COUNT; ++set) {
        CliList list;
        if (cli_parse_list("", data, set, list))
            return true;
    }
    return false;
}

// True for a puzzle document: named .json, or text that starts as JSON
// does (after blanks).
bool cli_is_document(const std::string &path, const std::string &data)
{
    if (storage_ends_with(path, ".json"))
        return true;
    // Text of nothing but blanks has no first character and is not a document.
    const std::size_t first = data.find_first_not_of(" \t\r\n");
    return first != std::string::npos && data[first] == '{';
}

} // namespace

Status cli_load(const std::string &path, std::uint64_t seed, Puzzle &out, bool *document)
{
    std::string data;
    const std::string name = path == "-" ? "(standard input)" : path;
    // Set before anything can fail, so the caller's flag has a value on every return.
    if (document)
        *document = false;
    if (Status s = cli_read_file(path, data); !s)
        return Status::fail(name + ": " + s.why());
    if (cli_is_document(path, data)) {
        if (document)
            *document = true;
        if (Status s = document_read(data, out); !s)
            return Status::fail(name + ": not a puzzle document this program can read: " + s.why());
        return Status();
    }
    PuzFile f;
    if (Status s = puzfile_parse(data.data(), data.size(), f); !s) {
        // Tried only after the puzzle parser has refused the data, to give a better message: a
        // user who passed a word list is shown the make command to type instead.
        if (cli_is_word_list(data))
            return Status::fail(name +
                                " looks like a word list, not a puzzle file; make a puzzle "
                                "with: gridgen make " +
                                cli_shell_word(path));
        return Status::fail(name + ": the file is damaged: " + s.why());
    }
    // The order matters: the seed is set before the file is loaded into the puzzle state, and out
    // is then read back from that state. A document has returned above and takes no part in this.
    rnd_seed(seed);
    puzfile_load(f);
    out = puzzle_from_state();
    out.seed = seed;
    return Status();
}
