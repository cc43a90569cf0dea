// The puzzle document: a puzzle kept whole as JSON (doc/puzzle-format.md):
// title, settings, words in both forms with their places, every cell's
// letter, mask, message, theme and seed.  What document_write writes,
// document_read reads back to the same puzzle, and writing that again
// gives the same bytes.
#pragma once

#include <cstddef>
#include <string>

#include "engine/puzzle.h"
#include "platform/status.h"

// The format's name and the version this program writes and reads.
extern const char DOCUMENT_FORMAT[];
constexpr int DOCUMENT_VERSION = 1;
// The largest document read.
constexpr std::size_t DOCUMENT_MOST_BYTES = 1024 * 1024;

// ---------------------------------------------------------------- document.cpp

// The document of p, UTF-8, ending in a line end; refused when p cannot
// be read back as it is (a word without its place, a cell without its
// letter, a size beyond 60 x 60, ...).
Status document_write(const Puzzle &p, std::string &json);
// The puzzle of a document; refused, out unchanged, with the reason when
// the text is no puzzle document this program can read: not JSON, another
// format or a later version, a field missing, of the wrong type or out of
// range, a letter outside the character set, a word the grid does not
// spell at its place, a mask of the wrong size, leftover letters that do
// not spell the message.  The marks and filler flags follow from the words.
Status document_read(const std::string &json, Puzzle &out);
