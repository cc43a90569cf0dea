// Fuzzes the puzzle file reader: any bytes either are refused or give a
// puzzle within the limits that the writer writes back and the reader
// reads again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/state.h"
#include "storage/storage.h"

using namespace state;

namespace
{

PuzFile first, second;

// Stops the run with a finding.
void fuzz_fail(const char *what)
{
    std::fprintf(stderr, "load_fuzz: %s\n", what);
    std::abort();
}

// The puzzle parts that a write and a second read must keep.
void fuzz_compare(const PuzFile &a, const PuzFile &b)
{
    if (std::strcmp(a.nam, b.nam) != 0)
        fuzz_fail("title changed");
    if (a.i != b.i || a.hr != b.hr || a.vt != b.vt)
        fuzz_fail("size changed");
    for (int k = 1; k <= a.i; ++k)
        if (std::strcmp(a.w[k], b.w[k]) != 0 || std::strcmp(a.wd[k], b.wd[k]) != 0)
            fuzz_fail("word changed");
    for (int y = 1; y <= a.vt; ++y)
        for (int x = 1; x <= MAX_COLS; ++x)
            if (a.plot[x][y] != b.plot[x][y] || a.ends[x][y] != b.ends[x][y] ||
                a.sides[x][y] != b.sides[x][y])
                fuzz_fail("grid changed");
    for (int k = 0; k < a.nsettings; ++k)
        if (k != 6 && a.settings[k] != b.settings[k])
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
    if (first.i < 1 || first.i > MAX_WORDS || first.hr < 1 || first.hr > MAX_COLS || first.vt < 1 ||
        first.vt > MAX_ROWS)
        fuzz_fail("accepted a size beyond the limits");

    state_reset();
    puzfile_commit(first);
    char *out = nullptr;
    std::size_t out_size = 0;
    fp = open_memstream(&out, &out_size);
    if (!fp || !puzfile_write())
        fuzz_fail("writing to memory failed");
    std::fclose(fp);
    fp = nullptr;
    if (Status again = puzfile_parse(out, out_size, second); !again) {
        std::fprintf(stderr, "load_fuzz: %s\n", again.why().c_str());
        fuzz_fail("the writer's file was refused");
    }
    std::free(out);
    fuzz_compare(first, second);
    return 0;
}
