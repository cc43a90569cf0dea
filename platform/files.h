// Files the program reads and writes by name: a plain file read without
// blocking, a file replaced whole or not at all, and a destination opened
// for writing without waiting for a reader.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>

#include "platform/status.h"

// ---------------------------------------------------------------- reading

// What files_read_plain found.
struct FilesRead {
    std::string bytes;   // the file's first bytes, at most the limit of them
    bool absent = false; // on failure: nothing is there by that name
    bool cut = false;    // the file holds more than the limit
};

// Reads the plain file path, at most limit bytes of it.  Anything else at
// that name (a directory, a named pipe, a device) is refused without
// blocking: "Is a directory" or FILES_NOT_PLAIN.
Status files_read_plain(const std::string &path, std::size_t limit, FilesRead &got);
// Reads what is left of the open descriptor fd, at most limit bytes of it
// (got.cut when there was more).
Status files_read_fd(int fd, std::size_t limit, FilesRead &got);

// ---------------------------------------------------------------- replacing

// Writes path anew: write gets a stream on a file without a name in path's
// directory (open for reading too, so that write may read back what it
// wrote through its descriptor) and returns false when it fails (errno
// then says why); only a
// complete file, on the disk, is renamed over path, so readers see the old
// file or the new one whole, and a save cut short leaves nothing behind.
// The new file keeps the mode (and, where allowed, the owner) of the file
// it replaces; a file that did not exist gets new_mode less the umask.  A
// plain file the user may not write is not replaced.  On failure the old
// file is untouched.
Status files_replace(const std::string &path, const std::function<bool(std::FILE *)> &write,
                     mode_t new_mode = 0666);

// Writes path as files_replace does, but only where nothing is at that
// name yet: when something is by the time the file is complete, nothing is
// written and taken is set (the caller may try another name).
Status files_create(const std::string &path, const std::function<bool(std::FILE *)> &write,
                    bool &taken, mode_t new_mode = 0666);

// Runs write on a stream in memory and gives what it wrote, for a writer
// of files whose bytes are wanted whole (to write elsewhere, to compare).
// Fails when write returns false or the stream reports an error.
Status files_render(const std::function<bool(std::FILE *)> &write, std::string &out);

// The reason files_replace gives for a file the user may not write.
extern const char FILES_WRITE_PROTECTED[];
// The reason files_read_plain gives for a pipe, a device and the like.
extern const char FILES_NOT_PLAIN[];

// ---------------------------------------------------------------- writing

// Opens path for writing, made or emptied, or a device node or named pipe
// as it is, into fd.  The open does not wait: a named pipe that no one
// reads fails at once instead of holding the program; the writes block as
// usual.
Status files_open_write(const std::string &path, int &fd);

// Writes all of bytes to fd, going on after interruptions.
Status files_write_all(int fd, const char *bytes, std::size_t size);

// Bytes for fd gathered into large writes, for writers that hand over
// many small pieces; after the first failure nothing more is written.
class FilesBuffer
{
  public:
    explicit FilesBuffer(int fd) : fd_(fd) {}
    // Takes bytes; false once a write has failed.
    bool add(const void *bytes, std::size_t size);
    // Writes what is left; how all the writes went.
    Status finish();

  private:
    int fd_;
    std::string buffer_;
    Status written_;
};

// Opens path as files_open_write does and hands the descriptor to write,
// then closes it.  A plain file at path that failed part way is removed;
// a device, a named pipe or a link at path is left alone.  The reasons of
// the open and the close start with "name: " when name is given; write's
// own failure is passed on as it is.
Status files_write_to(const std::string &path, const std::string &name,
                      const std::function<Status(int fd)> &write);

// ---------------------------------------------------------------- testing

// Called by files_replace at each step of a save (1: the file is open,
// 2: written, 3: on the disk, 4: renamed over path), so that a test can
// stop a save there.  Unset in the program.
extern void (*files_replace_step)(int step);
// True: files_replace works as on a file system without nameless files,
// through a hidden name from the start.  False in the program.
extern bool files_named_temp;
