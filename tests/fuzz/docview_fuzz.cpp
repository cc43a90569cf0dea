// Fuzzes the help viewer and its converter: any record file pages without
// a fault under any keys, and any document converts to whole records, each
// ending in its line mark and blank after it.
#include <cstdint>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "docview/docview.h"
#include "platform/console.h"
#include "platform/script.h"
#include "tests/fuzz/fuzz.h"

namespace
{

constexpr int RECORD = 80;

void docview_fuzz_fail(const char *what) { fuzz_fail("docview_fuzz", what); }

// The keys of the run: bytes from 0xF8 on are the extended keys of paging
// and moving, the others plain keys.
void docview_fuzz_keys(ScriptBackend &script, const std::uint8_t *keys, std::size_t n)
{
    static const int scans[8] = {0x49, 0x51, 0x47, 0x4F, 0x48, 0x50, 0x4B, 0x4D};
    for (std::size_t k = 0; k < n; ++k) {
        if (keys[k] >= 0xF8)
            script.ext(scans[keys[k] - 0xF8]);
        else
            script.key(keys[k]);
    }
}

// The converted file: whole records, each with its mark (the first "#",
// else the first "%") followed only by blanks.
void docview_fuzz_check_records(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return; // nothing converted: the viewer said why
    std::string text;
    char buf[4096];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    if (text.size() % RECORD != 0)
        docview_fuzz_fail("a record file of part of a record");
    for (std::size_t at = 0; at < text.size(); at += RECORD) {
        std::string rec = text.substr(at, RECORD);
        std::size_t mark = rec.find('#');
        if (mark == std::string::npos)
            mark = rec.find('%');
        if (mark == std::string::npos)
            docview_fuzz_fail("a record without its line mark");
        if (rec.find_first_not_of(' ', mark + 1) != std::string::npos)
            docview_fuzz_fail("a record not blank after its mark");
    }
}

} // namespace

// The first byte: the number of keys (low six bits) and whether the rest
// is a document to convert (high bit); then the keys; then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::size_t nkeys = data[0] & 0x3F;
    bool document = data[0] & 0x80;
    if (size < 1 + nkeys)
        return 0;
    const std::string &dir = fuzz_scratch_dir("docview");
    const std::string doc = dir + "f.doc", dat = dir + "f.dat";
    std::remove(dat.c_str());
    const std::uint8_t *file = data + 1 + nkeys;
    std::size_t file_size = size - 1 - nkeys;

    // The viewer keeps its file open while it waits for a key; when the
    // keys run out there, the throw passes its close.  What the run left
    // open is closed after it, or the descriptors would run out.
    int first_free = dup(0);
    close(first_free);
    ScriptBackend script;
    console_reset();
    console_set_backend(&script);
    try {
        if (document) {
            fuzz_write_file(doc, file, file_size);
            script.keys("  ");
            show_file(doc.c_str());
            docview_fuzz_check_records(dat);
        } else {
            fuzz_write_file(dat, file, file_size);
        }
        docview_fuzz_keys(script, data + 1, nkeys);
        show_file(dat.c_str());
    } catch (const ScriptExhausted &) {
    }
    console_set_backend(nullptr);
    for (int fd = first_free; fd < first_free + 16; ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            close(fd);
    return 0;
}
