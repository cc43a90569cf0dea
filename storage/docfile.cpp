// The puzzle document in the disk menu: a document loaded as the puzzle in
// memory, exactly as it is, and the puzzle in memory kept as one.
#include <string>

#include "document/document.h"
#include "engine/engine.h"
#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "state/state.h"
#include "storage/storage.h"

Status docfile_parse(const std::string &bytes, Puzzle &out)
{
    Puzzle p;
    if (Status s = document_read(bytes, p); !s)
        return s;
    // The puzzle state holds no larger grid; a document may hold one of
    // up to 60 x 60.
    if (p.cols > MAX_COLS || p.rows > MAX_ROWS)
        return Status::fail("the puzzle is " + std::to_string(p.cols) + " columns by " +
                            std::to_string(p.rows) + " rows; the menus hold at most " +
                            std::to_string(MAX_COLS) + " columns and " + std::to_string(MAX_ROWS) +
                            " rows");
    out = std::move(p);
    return Status();
}

void docfile_load(const Puzzle &p)
{
    using namespace state;
    puzzle_to_state(p);
    // A document made where a mouse was in use cannot switch on one that
    // is not there.
    if (mouse_state == 1 && reset_mouse() == 0)
        mouse_state = 0;
    // Its letters, filler and size are the document's: nothing is
    // trimmed or filled again.
    assemble_solution_kept();
    saved = 1;
    prev = 1;
}

Status docfile_render(std::string &json) { return document_write(puzzle_from_state(), json); }

std::string docfile_save_name(const std::string &typed, bool document)
{
    if (storage_ends_with(typed, ".json"))
        return typed;
    if (!document)
        return storage_with_ext(typed, ".puz");
    return storage_stem(typed, ".puz") + ".json";
}
