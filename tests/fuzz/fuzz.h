// What the fuzz targets share: stopping with a finding, and a scratch
// directory of their own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Stops the run with a finding; libFuzzer keeps the input.
[[noreturn]] inline void fuzz_fail(const char *target, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// A fresh directory /tmp/gridgen-fuzz-NAME-XXXXXX, made once a process,
// with a trailing slash.
inline const std::string &fuzz_scratch_dir(const char *name)
{
    static std::string dir = [name] {
        std::string tmpl = std::string("/tmp/gridgen-fuzz-") + name + "-XXXXXX";
        if (!mkdtemp(tmpl.data()))
            fuzz_fail(name, "cannot make a scratch directory");
        return tmpl + "/";
    }();
    return dir;
}

// Writes size bytes at data as the whole of path.
inline void fuzz_write_file(const std::string &path, const void *data, std::size_t size)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        fuzz_fail("fuzz", ("cannot write " + path).c_str());
}
