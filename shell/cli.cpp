// The command line: the commands, their options (parsed with CLI11), and
// the order of work that writes nothing until every input has passed.
#include "shell/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "engine/shapes.h"
#include "keyboard/charset.h"
#include "platform/random.h"
#include "state/limits.h"
#include "themes/themes.h"
#include "webpage/webpage.h"
#include "worksheet/worksheet.h"

namespace
{

constexpr const char *VERSION = "gridgen 2.10";
constexpr const char *DEFAULT_TITLE = "WORD SEARCH";
constexpr int EXIT_DONE = 0;
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_VARIANTS = 26; // labelled A to Z
// The puzzles of one book, variants included: 1,500 pages and more, far
// beyond what is printed and bound at once, and made in seconds (a
// thousand puzzles of 200 words in about 20).
constexpr int MAX_BOOK_PUZZLES = 1000;
constexpr const char *BOOK_MEMORY = "not enough memory to make the book";
constexpr int THEME_WORDS = 15; // the words of a theme's puzzle unless --random says
const std::vector<std::string> COMMANDS = {"make", "print", "show", "book", "themes"};

// The commands as a sentence names them: "make, print, show, book or themes".
std::string cli_commands_text()
{
    std::string text;
    for (std::size_t k = 0; k < COMMANDS.size(); ++k)
        text += (k == 0 ? "" : k + 1 == COMMANDS.size() ? " or " : ", ") + COMMANDS[k];
    return text;
}

// ---------------------------------------------------------------- the options

// What the options of a new puzzle give: its title, kind, letters, seed
// and spell check.
struct CliPuzzleArgs {
    std::string title;
    bool child = false, adult = false, no_sort = false;
    int char_set = 1;
    std::string seed; // checked by cli_seed_of
    int spell = 0;    // 0: none
    // The placement beyond the two faithful kinds: any of these given
    // places the words with place_make.
    std::string directions, size, shape, mask, message;
    bool no_crossing = false;
    CLI::Option *title_given = nullptr, *seed_given = nullptr;
    CLI::Option *directions_given = nullptr, *size_given = nullptr, *shape_given = nullptr,
                *mask_given = nullptr, *message_given = nullptr;
};

struct CliMakeArgs {
    std::string list; // the word file named without --words
    std::string words;
    int random = 0;
    int word_size = 3; // 1 small, 2 big, 3 any
    std::string theme;
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *list_given = nullptr, *words_given = nullptr, *random_given = nullptr,
                *theme_given = nullptr, *word_size_given = nullptr;
};

struct CliPrintArgs {
    std::string puzzle;
    std::string seed;
    CliOutputArgs out;
    CLI::Option *seed_given = nullptr;
};

struct CliShowArgs {
    std::string puzzle;
    bool solution = false;
};

struct CliBookArgs {
    std::vector<std::string> lists;
    int random = 0;
    int puzzles = 0; // --count
    int word_size = 3;
    int variants = 1;
    std::vector<std::string> themes; // --theme, each one
    std::string all_themes;          // --themes: "all"
    CliPuzzleArgs puzzle;
    CliOutputArgs out;
    CLI::Option *random_given = nullptr, *count_given = nullptr, *word_size_given = nullptr,
                *all_themes_given = nullptr;
};

struct CliThemesArgs {
    std::vector<std::string> name; // the words of a theme's name
};

// ---------------------------------------------------------------- values

// A whole number from lo to hi, said in plain words when it is not.
CLI::Validator cli_whole(int lo, int hi)
{
    return CLI::Validator(
        [lo, hi](std::string &value) -> std::string {
            const std::string range =
                "give a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            if (value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return range + ", not " + status_quoted(value);
            const long n = std::strtol(value.c_str(), nullptr, 10);
            if (n < lo || n > hi)
                return range + ", not " + value;
            return "";
        },
        "N");
}

// One of the names of table, in any case, turned into its number.
template <typename T> CLI::Validator cli_named(const std::map<std::string, T> &table)
{
    return CLI::Validator(
        [table](std::string &value) -> std::string {
            std::string lower = value;
            for (char &c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            std::string names;
            for (const auto &[name, number] : table) {
                if (name == lower) {
                    value = std::to_string(static_cast<int>(number));
                    return "";
                }
                names += (names.empty() ? "" : ", ") + name;
            }
            return "give one of " + names + ", not " + status_quoted(value);
        },
        "NAME");
}

// Names the options take, in any case, and the numbers they stand for.
std::map<std::string, int> cli_set_numbers()
{
    std::map<std::string, int> out;
    for (int set = 1; set <= CHARSET_COUNT; ++set)
        out[charset_names(set).option] = set;
    return out;
}
const std::map<std::string, int> cli_word_sizes = {{"small", 1}, {"big", 2}, {"any", 3}};
const std::map<std::string, WorksheetPaper> cli_papers = {{"a4", WorksheetPaper::A4},
                                                          {"letter", WorksheetPaper::LETTER}};

// ---------------------------------------------------------------- reporting

// The one way a command ends: 0 for success; for a failure, each line of
// it on standard error under the program's name (and the command's, for a
// usage fault, with a pointer to the help), and code.
int cli_report(const std::string &command, int code, const Status &s)
{
    if (s.ok())
        return EXIT_DONE;
    const std::string who = code == EXIT_USAGE && !command.empty() ? command + ": " : "";
    const std::string &why = s.why();
    std::size_t start = 0;
    while (start <= why.size()) {
        std::size_t end = why.find('\n', start);
        if (end == std::string::npos)
            end = why.size();
        cli_say(who + why.substr(start, end - start));
        start = end + 1;
    }
    if (code == EXIT_USAGE)
        std::fprintf(stderr, "Run 'gridgen %s%s--help' for more information.\n", command.c_str(),
                     command.empty() ? "" : " ");
    return code;
}

int cli_usage(const std::string &command, const Status &s)
{
    return cli_report(command, EXIT_USAGE, s);
}

int cli_bad_input(const Status &s) { return cli_report("", EXIT_BAD_INPUT, s); }

// Writes text to standard output; a failure to write it is told.
int cli_print_out(const std::string &text)
{
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return cli_bad_input(
            Status::fail(std::string("standard output: ") + std::strerror(errno ? errno : EIO)));
    return EXIT_DONE;
}

// The edits that turn a into b (insert, delete, change, or swap two
// neighbours).
std::size_t cli_distance(const std::string &a, const std::string &b)
{
    std::vector<std::vector<std::size_t>> dist(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1));
    for (std::size_t x = 0; x <= a.size(); ++x)
        dist[x][0] = x;
    for (std::size_t y = 0; y <= b.size(); ++y)
        dist[0][y] = y;
    for (std::size_t x = 1; x <= a.size(); ++x)
        for (std::size_t y = 1; y <= b.size(); ++y) {
            dist[x][y] = std::min({dist[x - 1][y] + 1, dist[x][y - 1] + 1,
                                   dist[x - 1][y - 1] + (a[x - 1] == b[y - 1] ? 0 : 1)});
            if (x > 1 && y > 1 && a[x - 1] == b[y - 2] && a[x - 2] == b[y - 1])
                dist[x][y] = std::min(dist[x][y], dist[x - 2][y - 2] + 1);
        }
    return dist[a.size()][b.size()];
}

// The name of names nearest to typed, when it is near enough to be what
// was meant (or typed is the start of it); empty when none is.
std::string cli_nearest(const std::string &typed, const std::vector<std::string> &names)
{
    std::string best;
    std::size_t best_distance = std::max<std::size_t>(1, typed.size() / 3) + 1;
    for (const std::string &name : names) {
        std::size_t distance = cli_distance(typed, name);
        if (typed.size() >= 3 && name.compare(0, typed.size(), typed) == 0)
            distance = std::min<std::size_t>(distance, 1);
        if (distance < best_distance) {
            best = name;
            best_distance = distance;
        }
    }
    return best;
}

std::string cli_did_you_mean(const std::string &typed, const std::vector<std::string> &names)
{
    // One letter after a dash is near every short option.
    if (typed.size() <= 2)
        return "";
    std::string near = cli_nearest(typed, names);
    return near.empty() ? "" : " (did you mean " + near + "?)";
}

// Every name the options of app take: "--words", "-o".
std::vector<std::string> cli_option_names(const CLI::App *app)
{
    std::vector<std::string> names;
    for (const CLI::Option *option : app->get_options()) {
        for (const std::string &name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string &name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

// The parser's fault in plain words, for the command app (nullptr: the
// program itself).
Status cli_parse_fault(const CLI::ParseError &e, CLI::App *root, CLI::App *app)
{
    std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError *>(&e)) {
        std::vector<std::string> extras = (app ? app : root)->remaining();
        std::string extra = extras.empty() ? "" : extras.front();
        if (!extra.empty() && extra[0] == '-' && extra != "-") {
            std::string option = extra.substr(0, extra.find('='));
            return Status::fail("unknown option " + option +
                                cli_did_you_mean(option, cli_option_names(app ? app : root)));
        }
        const std::string command = app ? app->get_name() : "";
        if (command == "make")
            return Status::fail(extra + " was not expected: make takes one word file; give each "
                                        "output with its own -o");
        if (command == "print" || command == "show")
            return Status::fail(extra + " was not expected: " + command + " takes one puzzle file" +
                                (command == "print" ? "; give each output with its own -o" : ""));
        return Status::fail(extra + " was not expected");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&e))
        return Status::fail(what.substr(0, what.find(':')) + " needs a value");
    if (dynamic_cast<const CLI::ExcludesError *>(&e)) {
        std::size_t at = what.find(" excludes ");
        if (at != std::string::npos)
            return Status::fail(what.substr(0, at) + " and " + what.substr(at + 10) +
                                " cannot be given together");
    }
    if (dynamic_cast<const CLI::RequiresError *>(&e)) {
        std::size_t at = what.find(" requires ");
        if (at != std::string::npos)
            return Status::fail(what.substr(0, at) + " needs " + what.substr(at + 10));
    }
    return Status::fail(what);
}

// ---------------------------------------------------------------- options

void cli_add_puzzle_options(CLI::App *app, CliPuzzleArgs &a)
{
    a.title_given = app->add_option("--title", a.title)->type_name("TEXT");
    auto *child = app->add_flag("--child", a.child);
    auto *adult = app->add_flag("--adult", a.adult);
    child->excludes(adult);
    app->add_flag("--no-sort", a.no_sort);
    app->add_option("--charset", a.char_set)->transform(cli_named(cli_set_numbers()));
    a.seed_given = app->add_option("--seed", a.seed)->type_name("N");
    app->add_option("--spell", a.spell)->transform(cli_named(cli_set_numbers()));
    a.directions_given = app->add_option("--directions", a.directions)->type_name("LIST");
    app->add_flag("--no-crossing", a.no_crossing);
    a.size_given = app->add_option("--size", a.size)->type_name("WxH");
    a.shape_given = app->add_option("--shape", a.shape)->type_name("NAME");
    a.mask_given = app->add_option("--mask", a.mask)->type_name("FILE");
    a.shape_given->excludes(a.mask_given);
    a.message_given = app->add_option("--message", a.message)->type_name("TEXT");
}

// The options that shape the outputs; with_printer adds those of the
// printer bytes, with_key those of a key in its own file.
void cli_add_output_options(CLI::App *app, CliOutputArgs &a, bool with_printer, bool with_key)
{
    app->add_option("-o,--output", a.outputs)->allow_extra_args(false)->type_name("FILE");
    app->add_flag("--quiet", a.quiet);
    auto *no_solution = app->add_flag("--no-solution", a.no_solution);
    a.paper_given = app->add_option("--paper", a.paper)->transform(cli_named(cli_papers));
    app->add_flag("--large-print", a.large_print);
    auto *on = app->add_flag("--name-line", a.name_line);
    auto *off = app->add_flag("--no-name-line", a.no_name_line);
    on->excludes(off);
    app->add_flag("--no-instructions", a.no_instructions);
    app->add_flag("--lowercase", a.lowercase);
    if (with_key) {
        auto *key = app->add_option("--key", a.key)->type_name("FILE.pdf");
        auto *key_only = app->add_flag("--key-only", a.key_only);
        key->excludes(key_only)->excludes(no_solution);
        key_only->excludes(no_solution);
    }
    if (!with_printer)
        return;
    a.printer_given = app->add_option("--printer", a.printer)->check(cli_whole(0, 4));
    app->add_flag("--letter-quality", a.letter_quality);
}

CLI::Option *cli_add_word_size(CLI::App *app, int &word_size)
{
    return app->add_option("--word-size", word_size)->transform(cli_named(cli_word_sizes));
}

// ---------------------------------------------------------------- checks

// Letter quality exists only on the printers that have a sequence for it.
Status cli_check_quality(int printer_code, bool letter)
{
    if (letter && (printer_code < 1 || printer_code > 3))
        return Status::fail("--letter-quality needs --printer 1, 2 or 3");
    return Status();
}

// The standard printer prints the English letters only.  file names the
// puzzle file whose printer it is, when it is not named on the command line.
Status cli_check_printer_set(const std::vector<CliOutput> &outputs, const PuzzleSettings &s,
                             const std::string &file)
{
    const std::string printer_zero = "the standard printer (--printer 0)";
    for (const CliOutput &out : outputs)
        if (out.kind == CliKind::PRN && s.printer == 0 && s.char_set != 1)
            return Status::fail((file.empty() ? printer_zero + " has"
                                              : file + " is for " + printer_zero + ", which has") +
                                " only the English letters: give --printer 1 to 4 for the " +
                                charset_names(s.char_set).option + " set");
    return Status();
}

// The paper of the PDFs among outputs, when --paper does not give it.
Status cli_paper_of(const CliOutputArgs &a, std::vector<CliOutput> &outputs)
{
    bool pdf = false;
    for (const CliOutput &out : outputs)
        pdf = pdf || out.kind == CliKind::PDF;
    if (a.paper_given->count() || !pdf)
        return Status();
    WorksheetPaper paper;
    if (Status s = worksheet_paper(paper); !s)
        return s;
    for (CliOutput &out : outputs)
        out.print.paper = paper;
    return Status();
}

// Every output's directory exists and takes the file: known before any
// puzzle is made.
Status cli_check_writable(const std::vector<CliOutput> &outputs)
{
    for (const CliOutput &out : outputs)
        if (Status s = cli_check_output(out.path); !s)
            return Status::fail(out.path + ": " + s.why());
    return Status();
}

// A size typed as WxH ("15x15", "20 x 12", "15×15"): each side from 1 to
// the largest grid.
Status cli_size_of(const std::string &text, int &cols, int &rows)
{
    std::string plain;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text.compare(k, 2, "\u00d7") == 0) {
            plain += 'x';
            ++k;
        } else if (text[k] != ' ') {
            plain += text[k] == 'X' ? 'x' : text[k];
        }
    }
    const std::size_t x = plain.find('x');
    const auto side = [](const std::string &digits, int &n) {
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        n = std::atoi(digits.c_str());
        return n >= 1 && n <= PLACE_MAX_SIDE;
    };
    if (x == std::string::npos || !side(plain.substr(0, x), cols) ||
        !side(plain.substr(x + 1), rows))
        return Status::fail("--size: give columns x rows, each from 1 to " +
                            std::to_string(PLACE_MAX_SIDE) + " (15x15), not " +
                            status_quoted(text));
    return Status();
}

// The options of place_make that place as the faithful kinds do: a
// child's words across and down, never crossing; an adult's in all eight
// directions, crossing.
PlaceOptions cli_kind_options(bool child)
{
    PlaceOptions o;
    o.directions = child ? PLACE_LEVEL_1 : PLACE_LEVEL_3;
    o.crossing = !child;
    return o;
}

// The placement the arguments ask for: the faithful remake when none of
// its options is given; else the directions and crossing of the kind
// (a child's: across and down, never crossing; an adult's: all eight,
// crossing) unless given.  Usage faults for values that name nothing;
// the mask file is read by cli_mask_of.
Status cli_place_of(const CliPuzzleArgs &a, CliPlace &place)
{
    place = CliPlace{};
    place.used = a.directions_given->count() || a.size_given->count() || a.shape_given->count() ||
                 a.mask_given->count() || a.message_given->count() || a.no_crossing;
    if (!place.used)
        return Status();
    PlaceOptions &o = place.options;
    o = cli_kind_options(a.child);
    if (a.no_crossing)
        o.crossing = false;
    if (a.directions_given->count())
        if (Status s = place_parse_directions(a.directions, o.directions); !s)
            return Status::fail("--directions: " + s.why());
    if (a.size_given->count()) {
        if (Status s = cli_size_of(a.size, o.cols, o.rows); !s)
            return s;
        o.fixed = true;
    }
    if (a.shape_given->count())
        if (Status s = shape_named(a.shape, o.shape); !s)
            return Status::fail("--shape: " + s.why());
    if (a.message_given->count()) {
        if (Status s = cli_message(a.message, a.char_set, o.message); !s)
            return Status::fail("--message: " + s.why());
        if (Status s = place_check_message(o.message, a.char_set); !s)
            return Status::fail("--message: " + s.why());
    }
    return Status();
}

// The picture of --mask, read once its name is known to be no output.
Status cli_mask_of(const CliPuzzleArgs &a, CliPlace &place)
{
    if (!a.mask_given->count())
        return Status();
    if (Status s = shape_read(a.mask, place.options.shape); !s)
        return Status::fail(a.mask + ": " + s.why());
    return Status();
}

// The puzzle file and the printer bytes keep neither a shape nor a
// message, nor more columns than the puzzle state: refused before any
// puzzle is made when the options already say so.
Status cli_check_state_outputs(const std::vector<CliOutput> &outputs, const CliPuzzleArgs &a,
                               const CliPlace &place)
{
    if (!place.used)
        return Status();
    const PlaceOptions &o = place.options;
    Puzzle probe;
    probe.resize(o.fixed ? o.cols : 1, o.fixed ? o.rows : 1);
    probe.filler.assign(probe.filler.size(), false);
    if (a.shape_given->count() || a.mask_given->count())
        probe.mask.assign(probe.filler.size(), true);
    probe.message = o.message;
    for (const CliOutput &out : outputs)
        if (Status s = cli_fits_state(out.kind, probe); !s)
            return Status::fail(out.path + ": " + s.why());
    return Status();
}

// The words a theme's puzzle takes: --random N, else 15, or all a small
// topic has (the planets) when that is fewer.
int cli_theme_words(const Theme &theme, const CLI::Option *random, int given, bool adult,
                    int word_size)
{
    if (random->count())
        return given;
    if (!theme.small)
        return THEME_WORDS;
    const int has = static_cast<int>(theme_pool(theme, adult, word_size, THEME_WORDS).size());
    return std::clamp(has, 1, THEME_WORDS);
}

// The theme of a topic, or why there is none, with the curated themes
// nearest to it.
Status cli_theme_of(const std::string &topic, Theme &theme)
{
    if (Status s = theme_find(topic, theme); !s) {
        std::string near;
        for (const std::string &name : theme_suggestions(topic))
            near += (near.empty() ? "" : ", ") + name;
        return Status::fail(s.why() + (near.empty() ? "" : " (the nearest themes: " + near + ")") +
                            "; 'gridgen themes' lists the themes");
    }
    return Status();
}

// The settings of a new puzzle from the arguments.
PuzzleSettings cli_settings_of(const CliPuzzleArgs &a, const CliOutputArgs &out)
{
    PuzzleSettings s;
    s.difficulty = a.child ? 0 : 1;
    s.char_set = a.char_set;
    s.sort_flag = a.no_sort ? 0 : 1;
    s.printer = out.printer;
    s.quality = out.letter_quality ? 1 : 0;
    s.spell_dic = a.spell;
    return s;
}

// The seed given, or one from GRIDGEN_SEED or the clock; fails when the
// seed given, or GRIDGEN_SEED, is not a whole number that fits, or when
// the puzzles after the first (seed + 1, ..., seed + puzzles - 1) would
// take a seed past the largest.
Status cli_seed_of(const std::string &given, const CLI::Option *option, int puzzles,
                   std::uint64_t &seed)
{
    const char *named = "--seed";
    if (!option->count()) {
        if (Status env = rnd_check_env(); !env)
            return env;
        const char *env = std::getenv("GRIDGEN_SEED");
        named = env && *env ? "GRIDGEN_SEED" : "";
        seed = rnd_start();
    } else if (Status s = rnd_parse_seed(given.c_str(), seed); !s) {
        return Status::fail("--seed must be a whole number from 0 to 18446744073709551615, not " +
                            status_quoted(given));
    }
    const std::uint64_t last = static_cast<std::uint64_t>(puzzles - 1);
    if (*named && seed > UINT64_MAX - last)
        return Status::fail(std::string(named) + ": the book's " + std::to_string(puzzles) +
                            " puzzles take the seeds from it on, one each: give at most " +
                            std::to_string(UINT64_MAX - last));
    return Status();
}

// A --title given, in code page 437.
Status cli_title_of_args(const CliPuzzleArgs &a, std::string &title)
{
    title.clear();
    if (!a.title_given->count())
        return Status();
    if (Status s = cli_title(a.title, a.char_set, title); !s)
        return Status::fail("--title: " + s.why());
    return Status();
}

// What the reader of list changed, told once.
void cli_tell_notes(const CliList &list)
{
    for (const std::string &note : list.notes)
        cli_say(note);
}

// Warnings for the words of list that the dictionary lacks; never a
// question, never a failure.
void cli_spell(const CliList &list, int lang)
{
    const char *language = charset_names(lang).name;
    for (const CliWord &word : list.words) {
        std::vector<SpellMiss> misses;
        if (Status s = spell_unknown(word.text.c_str(), lang, misses); !s) {
            cli_say(std::string("warning: the ") + language + " dictionary cannot be loaded (" +
                    s.why() + "): words are not checked");
            return;
        }
        for (const SpellMiss &miss : misses) {
            std::string text = list.name + ":" + std::to_string(word.line) +
                               ": warning: " + cli_utf8(miss.word) + " is not in the " + language +
                               " dictionary";
            for (std::size_t k = 0; k < miss.suggestions.size(); ++k)
                text += (k == 0 ? " (did you mean " : ", ") + cli_utf8(miss.suggestions[k]);
            if (!miss.suggestions.empty())
                text += "?)";
            cli_say(text);
        }
    }
}

// The title of a puzzle: --title, else the file's title line, else its
// name, else the default.
std::string cli_title_of(const std::string &given, const CliList *list, int set)
{
    if (!given.empty())
        return given;
    if (list && !list->title.empty())
        return list->title;
    std::string from_name = list ? cli_title_from_name(list->path, set) : "";
    return from_name.empty() ? DEFAULT_TITLE : from_name;
}

// Renders every output of p and writes them together; names each file
// written unless quiet.  in_state: p is the puzzle in memory (made by the
// faithful remake or loaded from a puzzle file).
int cli_emit(const std::vector<CliOutput> &outputs, const Puzzle &p, bool quiet, bool in_state)
{
    // The puzzle file and the printer bytes are written from the puzzle
    // state: a puzzle made or read another way is put there first.
    bool state_needed = false;
    for (const CliOutput &out : outputs) {
        if (out.kind != CliKind::PUZ && out.kind != CliKind::PRN)
            continue;
        if (Status s = cli_fits_state(out.kind, p); !s && !in_state)
            return cli_bad_input(Status::fail(out.path + ": " + s.why()));
        state_needed = true;
    }
    if (state_needed && !in_state)
        cli_to_state(p);
    std::vector<CliFile> files;
    for (const CliOutput &out : outputs) {
        CliFile file{out.path, {}, {}, out.fresh};
        if (Status s = cli_render(out.kind, out.print, p, file); !s)
            return cli_bad_input(Status::fail(out.path + ": " + s.why()));
        files.push_back(std::move(file));
    }
    if (Status s = cli_write_all(files); !s)
        return cli_bad_input(s);
    if (!quiet)
        for (const CliFile &file : files)
            cli_say("wrote " + file.path + ": " + file.what);
    return EXIT_DONE;
}

// ---------------------------------------------------------------- the commands

int cli_run_make(const CliMakeArgs &a)
{
    const bool themed = a.theme_given->count() > 0;
    const int sources =
        static_cast<int>(a.list_given->count() > 0) + static_cast<int>(a.words_given->count() > 0) +
        static_cast<int>(a.random_given->count() > 0 && !themed) + static_cast<int>(themed);
    if (sources != 1)
        return cli_usage("make", Status::fail(std::string(sources == 0 ? "give the words: "
                                                                       : "give one word list: ") +
                                              "a word file, --words FILE, --random N or "
                                              "--theme NAME"));
    if (a.word_size_given->count() && !a.random_given->count() && !themed)
        return cli_usage("make", Status::fail("--word-size needs --random N or --theme NAME"));
    const std::string path = a.list_given->count() ? a.list : a.words;
    const bool from_file = !a.random_given->count() && !themed;
    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    const CliPrint print = cli_print_of(a.out, true);
    std::vector<CliOutput> outputs;
    std::vector<std::string> inputs;
    if (from_file)
        inputs.push_back(path);
    if (a.puzzle.mask_given->count())
        inputs.push_back(a.puzzle.mask);
    Status fault = cli_outputs_of(a.out, print, inputs, outputs);
    if (fault)
        fault = cli_check_quality(settings.printer, a.out.letter_quality);
    if (fault)
        fault = cli_check_printer_set(outputs, settings, "");
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, 1, seed);
    CliPlace place;
    if (fault)
        fault = cli_place_of(a.puzzle, place);
    if (fault)
        fault = cli_check_state_outputs(outputs, a.puzzle, place);
    if (!fault)
        return cli_usage("make", fault);

    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    Theme theme;
    if (themed) {
        if (Status s = cli_theme_of(a.theme, theme); !s)
            return cli_bad_input(s);
        if (title.empty())
            if (Status s = cli_theme_title(theme, settings.char_set, title); !s)
                return cli_bad_input(Status::fail("the theme's title: " + s.why()));
    }
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);
    if (Status s = cli_mask_of(a.puzzle, place); !s)
        return cli_bad_input(s);
    CliList list;
    if (from_file) {
        Status s = cli_read_list(path, settings.char_set, list);
        cli_tell_notes(list);
        if (!s)
            return cli_bad_input(s);
    }
    title = cli_title_of(title, from_file ? &list : nullptr, settings.char_set);
    const std::string stem = from_file ? cli_stem_of_path(path) : "";
    cli_add_default(a.out, print, stem.empty() ? worksheet_file_stem(cli_utf8(title)) : stem,
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("make", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);

    Puzzle p;
    std::string name = list.name;
    if (from_file) {
        if (Status s = cli_make_from_list(list, title, settings, seed, p, place); !s)
            return cli_bad_input(Status::fail(list.name + ": " + s.why()));
        // Only a puzzle that can be made is worth the wait of the check.
        if (settings.spell_dic)
            cli_spell(list, settings.spell_dic);
    } else if (themed) {
        name = theme.name;
        const int wanted =
            cli_theme_words(theme, a.random_given, a.random, settings.difficulty != 0, a.word_size);
        if (Status s =
                cli_make_theme(theme, wanted, a.word_size, title, settings, seed, list, p, place);
            !s)
            return cli_bad_input(s);
    } else {
        name = "the random words";
        if (Status s =
                cli_make_random(a.random, a.word_size, title, settings, seed, list, p, place);
            !s)
            return cli_bad_input(s);
    }
    if (const std::string stray = cli_stray_readings(place); !stray.empty())
        cli_say(name + ": " + stray);
    return cli_emit(outputs, p, a.out.quiet, !place.used);
}

int cli_run_print(const CliPrintArgs &a)
{
    if (a.puzzle.empty())
        return cli_usage("print", Status::fail("give the puzzle file: gridgen print FILE.puz "
                                               "(or FILE.json)"));
    const CliPrint print = cli_print_of(a.out, true);
    std::vector<CliOutput> outputs;
    Status fault = cli_outputs_of(a.out, print, {a.puzzle}, outputs);
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.seed, a.seed_given, 1, seed);
    if (!fault)
        return cli_usage("print", fault);
    Puzzle p;
    bool document = false;
    if (Status s = cli_load(a.puzzle, seed, p, &document); !s)
        return cli_bad_input(s);
    std::string stem = cli_stem_of_path(a.puzzle);
    cli_add_default(a.out, print, stem.empty() ? worksheet_file_stem(cli_utf8(p.title)) : stem,
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("print", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);
    // The printer the file was made for, unless another is named.
    if (a.out.printer_given->count())
        p.settings.printer = a.out.printer;
    if (a.out.letter_quality)
        p.settings.quality = 1;
    if (Status s = cli_check_quality(p.settings.printer, a.out.letter_quality); !s)
        return cli_usage("print", s);
    if (Status s = cli_check_printer_set(outputs, p.settings,
                                         a.out.printer_given->count() ? "" : a.puzzle);
        !s)
        return cli_usage("print", s);
    puzzle_settings_to_state(p.settings);
    return cli_emit(outputs, p, a.out.quiet, !document);
}

int cli_run_show(const CliShowArgs &a)
{
    if (a.puzzle.empty())
        return cli_usage("show", Status::fail("give the puzzle file: gridgen show FILE.puz "
                                              "(or FILE.json)"));
    if (Status env = rnd_check_env(); !env)
        return cli_usage("show", env);
    Puzzle p;
    if (Status s = cli_load(a.puzzle, rnd_start(), p); !s)
        return cli_bad_input(s);
    // NO_COLOR counts only when it holds something.
    const char *no_colour = std::getenv("NO_COLOR");
    const bool colour = ::isatty(STDOUT_FILENO) && !(no_colour && *no_colour);
    cli_show(stdout, p, a.solution, colour);
    return cli_print_out("");
}

// The words as lines of at most 76 columns, ", " between them.
std::string cli_word_lines(const std::vector<std::string> &words)
{
    std::string out, line;
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string word = cli_utf8(words[k]) + (k + 1 < words.size() ? "," : "");
        if (!line.empty() && line.size() + 1 + word.size() > 76) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "  " : " ") + word;
    }
    return line.empty() ? out : out + line + "\n";
}

// The words of pool that are not in words (both sorted).
std::vector<std::string> cli_words_beyond(const std::vector<std::string> &pool,
                                          const std::vector<std::string> &words)
{
    std::vector<std::string> out;
    std::set_difference(pool.begin(), pool.end(), words.begin(), words.end(),
                        std::back_inserter(out));
    return out;
}

int cli_run_themes(const CliThemesArgs &a)
{
    std::string topic;
    for (const std::string &word : a.name)
        topic += (topic.empty() ? "" : " ") + word;
    if (topic.empty()) {
        const std::vector<Theme> *themes = nullptr;
        if (Status s = themes_curated(themes); !s)
            return cli_bad_input(s);
        std::string out = "THEME                     CHILD  ADULT\n";
        for (const Theme &theme : *themes) {
            char line[96];
            std::snprintf(line, sizeof line, "%-24s %6zu %6zu\n", theme.name.c_str(),
                          theme.child.size(), theme.adult.size());
            out += line;
        }
        out += "\nThe words a puzzle of each takes: a child's, or an adult's (the default).\n"
               "Any other noun is looked up too: gridgen themes dinosaur.\n";
        return cli_print_out(out);
    }
    Theme theme;
    if (Status s = cli_theme_of(topic, theme); !s)
        return cli_bad_input(s);
    std::string out = theme.title + (theme.curated ? "" : " (looked up)") + "\n\n";
    out +=
        "For a child (" + std::to_string(theme.child.size()) + "):\n" + cli_word_lines(theme.child);
    const std::vector<std::string> adult = cli_words_beyond(theme.adult, theme.child);
    if (!adult.empty())
        out += "\nAn adult's list adds (" + std::to_string(adult.size()) + "):\n" +
               cli_word_lines(adult);
    if (!theme.rare.empty())
        out += "\nLess common, taken when an adult's list runs short (" +
               std::to_string(theme.rare.size()) + "):\n" + cli_word_lines(theme.rare);
    return cli_print_out(out);
}

// Where the words of a book's puzzles come from: a list each, themes in
// turn, or (neither) random words.
struct CliBookSource {
    std::vector<CliList> lists;
    std::vector<Theme> themes;
    std::vector<std::string> theme_titles; // code page 437
};

// The variants of one list at one size, the largest of them.  When their
// sizes differ, each is placed again at that size by place_make, with the
// options given or as its kind places, from its own seed; the size grows
// a cell each way while one does not fit.
Status cli_same_size(std::vector<Puzzle> &variants, const std::vector<std::string> &shown,
                     const CliPlace &place)
{
    int cols = 0, rows = 0;
    bool same = true;
    for (const Puzzle &p : variants) {
        cols = std::max(cols, p.cols);
        rows = std::max(rows, p.rows);
        same = same && p.cols == variants[0].cols && p.rows == variants[0].rows;
    }
    if (same)
        return Status();
    CliPlace fixed = place;
    if (!fixed.used)
        fixed.options = cli_kind_options(variants[0].settings.difficulty == 0);
    fixed.used = true;
    fixed.options.fixed = true;
    for (;;) {
        fixed.options.cols = std::min(cols, PLACE_MAX_SIDE);
        fixed.options.rows = std::min(rows, PLACE_MAX_SIDE);
        std::vector<Puzzle> again;
        Status s;
        for (const Puzzle &p : variants) {
            rnd_seed(p.seed);
            Puzzle q;
            if (s = cli_make_words(shown, p.title, p.settings, fixed, q); !s)
                break;
            q.seed = p.seed;
            q.theme = p.theme;
            again.push_back(std::move(q));
        }
        if (s) {
            variants = std::move(again);
            return Status();
        }
        if (cols >= PLACE_MAX_SIDE && rows >= PLACE_MAX_SIDE)
            return s;
        ++cols;
        ++rows;
    }
}

// Makes the variants of puzzle k (from 0) of the book, variant v with
// seed + v, each at the size of the largest; a random or themed draw is
// made once, for the first.
Status cli_book_puzzles(const CliBookArgs &a, const CliBookSource &source,
                        const PuzzleSettings &settings, const CliPlace &place,
                        const std::string &title, int k, std::uint64_t seed,
                        std::vector<Puzzle> &variants)
{
    variants.clear();
    const std::size_t at = static_cast<std::size_t>(k);
    const CliList *list = source.lists.empty() ? nullptr : &source.lists[at];
    const Theme *theme =
        source.themes.empty() ? nullptr : &source.themes[at % source.themes.size()];
    const std::string puzzle_title = !title.empty() || !theme
                                         ? cli_title_of(title, list, settings.char_set)
                                         : source.theme_titles[at % source.themes.size()];
    const std::string name = list    ? list->name
                             : theme ? "puzzle " + std::to_string(k + 1) + " (" + theme->name + ")"
                                     : "puzzle " + std::to_string(k + 1);
    CliList drawn;
    for (int variant = 0; variant < a.variants; ++variant) {
        Puzzle p;
        Status s;
        if (list) {
            s = cli_make_from_list(*list, puzzle_title, settings, seed + variant, p, place);
        } else if (variant > 0) {
            s = cli_make_from_list(drawn, puzzle_title, settings, seed + variant, p, place);
            if (theme)
                p.theme = theme->name;
        } else if (theme) {
            const int wanted = cli_theme_words(*theme, a.random_given, a.random,
                                               settings.difficulty != 0, a.word_size);
            s = cli_make_theme(*theme, wanted, a.word_size, puzzle_title, settings, seed, drawn, p,
                               place);
        } else {
            s = cli_make_random(a.random, a.word_size, puzzle_title, settings, seed, drawn, p,
                                place);
        }
        if (!s)
            return Status::fail(name + ": " + s.why());
        if (const std::string stray = cli_stray_readings(place); !stray.empty())
            cli_say(name + ": " + stray);
        variants.push_back(std::move(p));
    }
    if (a.variants > 1) {
        if (Status s = cli_same_size(variants, cli_shown_words(list ? *list : drawn), place); !s)
            return Status::fail(name + ": the variants cannot share one size: " + s.why());
    }
    return Status();
}

// The book's words: the lists read and checked, or the themes found.
Status cli_book_source(const CliBookArgs &a, int set, CliBookSource &source)
{
    std::string faults;
    source.lists.resize(a.lists.size());
    for (std::size_t k = 0; k < a.lists.size(); ++k) {
        Status s = cli_read_list(a.lists[k], set, source.lists[k]);
        cli_tell_notes(source.lists[k]);
        if (!s)
            faults += (faults.empty() ? "" : "\n") + s.why();
    }
    if (a.all_themes_given->count()) {
        const std::vector<Theme> *curated = nullptr;
        if (Status s = themes_curated(curated); !s)
            return s;
        source.themes = *curated;
    }
    for (const std::string &topic : a.themes) {
        Theme theme;
        if (Status s = cli_theme_of(topic, theme); !s)
            faults += (faults.empty() ? "" : "\n") + s.why();
        else
            source.themes.push_back(std::move(theme));
    }
    for (const Theme &theme : source.themes) {
        std::string title;
        if (Status s = cli_theme_title(theme, set, title); !s)
            return Status::fail(theme.name + ": the theme's title: " + s.why());
        source.theme_titles.push_back(title);
    }
    return faults.empty() ? Status() : Status::fail(faults);
}

// The label of a variant of puzzle k (from 0) in the book.
std::string cli_book_label(int k, int variant, int variants)
{
    std::string label = std::to_string(k + 1);
    if (variants > 1)
        label += static_cast<char>('A' + variant);
    return label;
}

int cli_run_book_checked(const CliBookArgs &a)
{
    const bool random = a.random_given->count() > 0;
    const bool themed = !a.themes.empty() || a.all_themes_given->count() > 0;
    const int sources = static_cast<int>(!a.lists.empty()) + static_cast<int>(themed) +
                        static_cast<int>(random && !themed);
    if (sources != 1)
        return cli_usage("book", Status::fail("give word lists, --random N with --count K, or "
                                              "--theme NAME (or --themes all)"));
    if (random && !themed && !a.count_given->count())
        return cli_usage("book", Status::fail("--random needs --count K, the number of puzzles"));
    if (a.count_given->count() && !random && !themed)
        return cli_usage("book", Status::fail("--count needs --random N or --theme NAME"));
    if (a.word_size_given->count() && !random && !themed)
        return cli_usage("book", Status::fail("--word-size needs --random N or --theme NAME"));
    if (a.all_themes_given->count() && a.all_themes != "all")
        return cli_usage("book", Status::fail("--themes takes all (every curated theme), not " +
                                              status_quoted(a.all_themes) +
                                              "; give each other theme with --theme NAME"));
    if (std::count(a.lists.begin(), a.lists.end(), "-") > 1)
        return cli_usage("book",
                         Status::fail("- (standard input) is named twice: it can be read once"));
    int lists = static_cast<int>(a.lists.size());
    if (random && !themed)
        lists = a.puzzles;
    if (themed) {
        lists = a.count_given->count() ? a.puzzles : static_cast<int>(a.themes.size());
        if (a.all_themes_given->count() && !a.count_given->count()) {
            const std::vector<Theme> *curated = nullptr;
            if (Status s = themes_curated(curated); !s)
                return cli_bad_input(s);
            lists = static_cast<int>(curated->size());
        }
    }
    if (lists * a.variants > MAX_BOOK_PUZZLES)
        return cli_usage(
            "book",
            Status::fail(std::to_string(lists) + (a.lists.empty() ? " puzzles" : " lists") +
                         " of " + std::to_string(a.variants) + " variants make " +
                         std::to_string(lists * a.variants) + " puzzles; a book holds at most " +
                         std::to_string(MAX_BOOK_PUZZLES)));
    const CliPrint print = cli_print_of(a.out, false);
    std::vector<CliOutput> outputs;
    std::vector<std::string> inputs = a.lists;
    if (a.puzzle.mask_given->count())
        inputs.push_back(a.puzzle.mask);
    Status fault = cli_outputs_of(a.out, print, inputs, outputs);
    const char *one_file = "a book is one file: give one -o FILE.pdf (or FILE.html)";
    if (fault && a.out.outputs.size() > 1)
        fault = Status::fail(one_file);
    if (fault && !outputs.empty() && outputs[0].kind != CliKind::PDF &&
        outputs[0].kind != CliKind::HTML)
        fault = Status::fail(one_file);
    const int total = lists * a.variants;
    std::uint64_t seed = 0;
    if (fault)
        fault = cli_seed_of(a.puzzle.seed, a.puzzle.seed_given, total, seed);
    CliPlace place;
    if (fault)
        fault = cli_place_of(a.puzzle, place);
    if (!fault)
        return cli_usage("book", fault);

    const PuzzleSettings settings = cli_settings_of(a.puzzle, a.out);
    std::string title;
    if (Status s = cli_title_of_args(a.puzzle, title); !s)
        return cli_bad_input(s);
    cli_add_default(a.out, print, title.empty() ? "book" : worksheet_file_stem(cli_utf8(title)),
                    outputs);
    if (Status s = cli_paper_of(a.out, outputs); !s)
        return cli_usage("book", s);
    if (Status s = cli_check_writable(outputs); !s)
        return cli_bad_input(s);
    if (Status s = cli_mask_of(a.puzzle, place); !s)
        return cli_bad_input(s);

    // Every list is read and checked, and every theme found, before any
    // puzzle is made.
    CliBookSource source;
    if (Status s = cli_book_source(a, settings.char_set, source); !s)
        return cli_bad_input(s);

    // Puzzle n of the book (from 0, in book order) is made with seed + n,
    // so that any one of them can be made again alone.  Each goes into
    // the book as soon as it is made: the book keeps only what its pages
    // show.
    const CliOutput &out = outputs[0];
    const bool html = out.kind == CliKind::HTML;
    const WorksheetOptions options = cli_sheet_options(out.print);
    WorksheetBook book(options);
    std::vector<WebpageEntry> pages;
    std::vector<Puzzle> variants;
    std::uint64_t n = 0;
    for (int k = 0; k < lists; ++k, n += static_cast<std::uint64_t>(a.variants)) {
        if (Status s = cli_book_puzzles(a, source, settings, place, title, k, seed + n, variants);
            !s)
            return cli_bad_input(s);
        for (int variant = 0; variant < a.variants; ++variant) {
            const std::string label = cli_book_label(k, variant, a.variants);
            Puzzle &p = variants[static_cast<std::size_t>(variant)];
            if (html) {
                pages.push_back(WebpageEntry{label, std::move(p)});
            } else if (Status s = book.add(label, p); !s) {
                return cli_bad_input(s);
            }
        }
    }
    // Only puzzles that can be made are worth the wait of the check.
    if (settings.spell_dic)
        for (const CliList &list : source.lists)
            cli_spell(list, settings.spell_dic);

    std::string path = out.path, what;
    if (html) {
        std::vector<CliFile> files{CliFile{path, {}, {}, out.fresh}};
        if (Status s = webpage_write_book(pages, files[0].bytes); !s)
            return cli_bad_input(Status::fail(path + ": " + s.why()));
        pages.clear();
        if (Status s = cli_write_all(files); !s)
            return cli_bad_input(s);
        path = files[0].path;
        what = "web page of " + std::to_string(total) + (total == 1 ? " puzzle" : " puzzles");
    } else if (Status s = cli_write_book(path, out.fresh, book, options, what); !s) {
        return cli_bad_input(
            s.why().find("out of memory") != std::string::npos ? Status::fail(BOOK_MEMORY) : s);
    }
    if (!a.out.quiet)
        cli_say("wrote " + path + ": " + what);
    return EXIT_DONE;
}

int cli_run_book(const CliBookArgs &a)
{
    try {
        return cli_run_book_checked(a);
    } catch (const std::bad_alloc &) {
        return cli_bad_input(Status::fail(BOOK_MEMORY));
    }
}

// The command whose arguments the parser was reading, nullptr for none.
CLI::App *cli_command_parsed(CLI::App &app)
{
    for (const std::string &name : COMMANDS)
        if (CLI::App *command = app.get_subcommand(name); command->parsed())
            return command;
    return nullptr;
}

int cli_parse_and_run(int argc, char **argv)
{
    CLI::App app{"", "gridgen"};
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", VERSION);
    int status = EXIT_DONE;

    CliMakeArgs make_args;
    CLI::App *make = app.add_subcommand("make");
    make_args.list_given = make->add_option("list", make_args.list)->type_name("WORDFILE");
    make_args.words_given = make->add_option("--words", make_args.words)->type_name("FILE");
    make_args.random_given =
        make->add_option("--random", make_args.random)->check(cli_whole(1, MAX_AUTO_WORDS));
    make_args.theme_given = make->add_option("--theme", make_args.theme)->type_name("NAME");
    make_args.word_size_given = cli_add_word_size(make, make_args.word_size);
    cli_add_puzzle_options(make, make_args.puzzle);
    cli_add_output_options(make, make_args.out, true, true);
    make->callback([&] { status = cli_run_make(make_args); });

    CliPrintArgs print_args;
    CLI::App *print = app.add_subcommand("print");
    print->add_option("puzzle", print_args.puzzle)->type_name("FILE.puz");
    print_args.seed_given = print->add_option("--seed", print_args.seed)->type_name("N");
    cli_add_output_options(print, print_args.out, true, true);
    print->callback([&] { status = cli_run_print(print_args); });

    CliShowArgs show_args;
    CLI::App *show = app.add_subcommand("show");
    show->add_option("puzzle", show_args.puzzle)->type_name("FILE.puz");
    show->add_flag("--solution", show_args.solution);
    show->callback([&] { status = cli_run_show(show_args); });

    CliBookArgs book_args;
    CLI::App *book = app.add_subcommand("book");
    book->add_option("lists", book_args.lists)->type_name("LIST");
    book_args.random_given =
        book->add_option("--random", book_args.random)->check(cli_whole(1, MAX_AUTO_WORDS));
    book_args.count_given =
        book->add_option("--count", book_args.puzzles)->check(cli_whole(1, MAX_BOOK_PUZZLES));
    book->add_option("--theme", book_args.themes)->type_name("NAME")->allow_extra_args(false);
    book_args.all_themes_given =
        book->add_option("--themes", book_args.all_themes)->type_name("all");
    book_args.word_size_given = cli_add_word_size(book, book_args.word_size);
    book->add_option("--variants", book_args.variants)->check(cli_whole(1, MAX_VARIANTS));
    cli_add_puzzle_options(book, book_args.puzzle);
    cli_add_output_options(book, book_args.out, false, false);
    book->callback([&] { status = cli_run_book(book_args); });

    CliThemesArgs themes_args;
    CLI::App *themes = app.add_subcommand("themes");
    themes->add_option("name", themes_args.name)->type_name("NAME");
    themes->callback([&] { status = cli_run_themes(themes_args); });

    // A first word that names no command is told as such, not as a
    // missing command.
    const std::string first = argc > 1 ? argv[1] : "";
    // "gridgen help [COMMAND]" is what many programs take for --help.
    if (first == "help") {
        const std::string command = argc > 2 ? argv[2] : "";
        if (argc > 3 || (!command.empty() &&
                         std::find(COMMANDS.begin(), COMMANDS.end(), command) == COMMANDS.end()))
            return cli_usage("", Status::fail("help takes a command: " + cli_commands_text()));
        return cli_print_out(cli_help_page(command));
    }
    if (!first.empty() && first[0] != '-' &&
        std::find(COMMANDS.begin(), COMMANDS.end(), first) == COMMANDS.end())
        return cli_usage("", Status::fail(first + " is no command: use " + cli_commands_text() +
                                          cli_did_you_mean(first, COMMANDS)));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        CLI::App *command = cli_command_parsed(app);
        return cli_print_out(cli_help_page(command ? command->get_name() : ""));
    } catch (const CLI::CallForVersion &) {
        return cli_print_out(std::string(VERSION) + "\n");
    } catch (const CLI::ParseError &e) {
        CLI::App *command = cli_command_parsed(app);
        return cli_usage(command ? command->get_name() : "", cli_parse_fault(e, &app, command));
    }
    if (!cli_command_parsed(app))
        return cli_usage("", Status::fail("give a command: " + cli_commands_text()));
    return status;
}

} // namespace

void cli_say(const std::string &line)
{
    std::fprintf(stderr, "gridgen: %s\n", status_shown(line).c_str());
}

int cli_main(int argc, char **argv)
{
    try {
        return cli_parse_and_run(argc, argv);
    } catch (const std::bad_alloc &) {
        return cli_bad_input(Status::fail("not enough memory"));
    }
}
