// Fuzzes the printer-stream renderer: any bytes for any printer family
// give sheets whose strikes lie on the paper in print order, and small
// jobs render to a PDF without a failure.
#include <cstdint>
#include <string>

#include <fcntl.h>

#include "platform/dotmatrix.h"
#include "tests/fuzz/fuzz.h"

namespace
{

void dotmatrix_fuzz_fail(const char *what) { fuzz_fail("dotmatrix_fuzz", what); }

// The strikes of one sheet: on the paper, struck at least once, ordered
// by line, then column.
void dotmatrix_fuzz_check(const DotmatrixPage &page, int hgt)
{
    const DotmatrixStrike *before = nullptr;
    for (const DotmatrixStrike &s : page.strikes) {
        if (s.column < 0 || s.column >= DOTMATRIX_COLUMNS)
            dotmatrix_fuzz_fail("a strike beside the paper");
        if (s.y <= -hgt || s.y >= DOTMATRIX_PAGE)
            dotmatrix_fuzz_fail("a strike above or below the sheet");
        if (s.strikes < 1)
            dotmatrix_fuzz_fail("a strike never struck");
        if (s.glyph == 0)
            dotmatrix_fuzz_fail("a strike without a character");
        if (before && (before->y > s.y || (before->y == s.y && before->column > s.column)))
            dotmatrix_fuzz_fail("strikes out of order");
        before = &s;
    }
}

} // namespace

// The first byte: the printer family (low bits) and whether to render
// (high bit); the rest is the job.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    int printer = data[0] % 5;
    std::string job(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<DotmatrixPage> pages = dotmatrix_layout(job, printer);
    int hgt = dotmatrix_cell_height(printer);
    for (const DotmatrixPage &page : pages)
        dotmatrix_fuzz_check(page, hgt);
    if ((data[0] & 0x80) && job.size() <= 512 && pages.size() <= 8) {
        static const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (Status made = dotmatrix_render_pdf(job, printer, sink, "/dev/null"); !made.ok())
            dotmatrix_fuzz_fail(("rendering failed: " + made.why()).c_str());
    }
    return 0;
}
