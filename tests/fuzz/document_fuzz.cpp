// Fuzzes the puzzle document reader: whatever the text, it is read or
// refused with a reason; what it reads writes again, and that document
// reads back and writes the same bytes.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Puzzle p;
    const Status read = document_read(text, p);
    if (!read.ok()) {
        if (read.why() == "unknown error")
            fuzz_fail("document_fuzz", "refused without a reason");
        return 0;
    }
    std::string json, again;
    if (!document_write(p, json).ok())
        fuzz_fail("document_fuzz", "a document read cannot be written again");
    Puzzle back;
    if (!document_read(json, back).ok())
        fuzz_fail("document_fuzz", "a document written cannot be read back");
    if (!document_write(back, again).ok() || again != json)
        fuzz_fail("document_fuzz", "a document read and written again is not the same");
    return 0;
}
