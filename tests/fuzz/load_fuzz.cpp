// Fuzzes the puzzle file reader: any bytes either are refused or give a
// puzzle within the limits that the writer writes back and the reader
// reads again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "state/state.h"
#include "storage/storage.h"

namespace
{

PuzFile first, second;

// Stops the run with a finding.
void fuzz_fail(const char *what)
{
    std::fprintf(stderr, "load_fuzz: %s\n", what);
    std::abort();
}

// The settings in the order of the file's first line.
constexpr int PuzzleSettings::*settings_in_file[8] = {
    &PuzzleSettings::printer,     &PuzzleSettings::char_set,   &PuzzleSettings::auto_list_flag,
    &PuzzleSettings::spell_dic,   &PuzzleSettings::difficulty, &PuzzleSettings::sort_flag,
    &PuzzleSettings::mouse_state, &PuzzleSettings::quality,
};

// The puzzle parts that a write and a second read must keep.
void fuzz_compare(const PuzFile &a, const PuzFile &b)
{
    const Puzzle &p = a.puzzle, &q = b.puzzle;
    if (p.title != q.title)
        fuzz_fail("title changed");
    if (p.words.size() != q.words.size() || p.cols != q.cols || p.rows != q.rows)
        fuzz_fail("size changed");
    for (std::size_t k = 0; k < p.words.size(); ++k)
        if (a.w[k] != b.w[k] || a.wd[k] != b.wd[k] || p.words[k].shown != q.words[k].shown)
            fuzz_fail("word changed");
    if (p.letters != q.letters || p.filler != q.filler || p.ends != q.ends || p.sides != q.sides)
        fuzz_fail("grid changed");
    for (int k = 0; k < a.nsettings; ++k)
        if (k != 6 && p.settings.*settings_in_file[k] != q.settings.*settings_in_file[k])
            fuzz_fail("setting changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Status status = puzfile_parse(reinterpret_cast<const char *>(data), size, first);
    if (!status) {
        if (status.why().empty() || status.why() == "unknown error")
            fuzz_fail("refused without a reason");
        return 0;
    }
    const Puzzle &p = first.puzzle;
    const int count = static_cast<int>(p.words.size());
    if (count < 1 || count > MAX_WORDS || p.cols < 1 || p.cols > MAX_COLS || p.rows < 1 ||
        p.rows > MAX_ROWS)
        fuzz_fail("accepted a size beyond the limits");

    state_reset();
    puzfile_commit(first);
    std::string out;
    if (!files_render(puzfile_write, out))
        fuzz_fail("writing to memory failed");
    if (Status again = puzfile_parse(out.data(), out.size(), second); !again) {
        std::fprintf(stderr, "load_fuzz: %s\n", again.why().c_str());
        fuzz_fail("the writer's file was refused");
    }
    fuzz_compare(first, second);
    return 0;
}
