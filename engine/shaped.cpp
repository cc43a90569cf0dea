// Shaped puzzles made again for the menus, through place_make.
#include "engine/shaped.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/random.h"
#include "state/limits.h"
#include "state/state.h"

namespace
{

// The direction bit of a step; 0 for none.
unsigned shaped_direction(int dx, int dy)
{
    // Doubling visits one direction bit at a time, and place_step gives the step to compare with.
    for (unsigned bit = 1; bit <= PLACE_LEVEL_3; bit <<= 1) {
        int sx, sy;
        place_step(bit, sx, sy);
        if (sx == dx && sy == dy)
            return bit;
    }
    return 0;
}

// The shape with one ring of cells round it: where a message peeled spare
// cells from the rim, about the shape it was peeled from.
std::vector<bool> shaped_rim_back(const Puzzle &p)
{
    // Neighbours are looked up in p, not in out, so cells just added cannot spread further and
    // growth stops at one ring. Diagonal contact does not count, and the grid keeps its size.
    std::vector<bool> out = p.mask;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x)
            if (!p.in_mask(x, y) && (p.in_mask(x + 1, y) || p.in_mask(x - 1, y) ||
                                     p.in_mask(x, y + 1) || p.in_mask(x, y - 1)))
                out[p.at(x, y)] = true;
    return out;
}

} // namespace

bool shaped_in_memory() { return state::masked == 1 || state::hidden_msg[0] != '\0'; }

Puzzle shaped_from_state()
{
    using state::made_shape;
    Puzzle p = puzzle_from_state();
    std::vector<bool> shape(p.letters.size(), true);
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x)
            shape[p.at(x, y)] = made_shape[x][y] != 0;
    p.mask.clear();
    // A mask is stored only if at least one cell is out; a full grid keeps it empty.
    if (std::find(shape.begin(), shape.end(), false) != shape.end())
        p.mask = std::move(shape);
    return p;
}

PlaceOptions shaped_options(const Puzzle &p)
{
    PlaceOptions o;
    o.directions = 0;
    std::vector<int> words_over(p.letters.size(), 0);
    o.crossing = false;
    for (const PuzzleWord &word : p.words) {
        if (!word.in_grid())
            continue;
        o.directions |= shaped_direction(word.dx, word.dy);
        for (int k = 0; k < word.length(); ++k) {
            const int x = word.x + k * word.dx, y = word.y + k * word.dy;
            // A cell's count reaches 2 when a second word passes over it: words through (3,4)
            // across and down make crossing true.
            if (p.inside(x, y) && ++words_over[p.at(x, y)] > 1)
                o.crossing = true;
        }
    }
    // With no word in the grid there are no directions to copy, so a default set stands in.
    if (o.directions == 0)
        o.directions = PLACE_LEVEL_2;
    if (p.shaped()) {
        o.shape.name = "shape";
        o.shape.cols = o.shape.natural_cols = p.cols;
        o.shape.rows = o.shape.natural_rows = p.rows;
        o.shape.aspect = static_cast<double>(p.rows) / p.cols;
        o.shape.picture = p.mask;
    }
    o.cols = p.cols;
    o.rows = p.rows;
    o.fixed = true;
    o.message = p.message;
    return o;
}

Status shaped_make(const Puzzle &old, const std::vector<std::string> &shown, bool grow, Puzzle &out)
{
    PlaceOptions o = shaped_options(old);
    Puzzle p;
    p.title = old.title;
    p.settings = old.settings;
    p.theme = old.theme;
    Status made;
    const auto tries = [&] {
        // The t == 0 test forces a first try whatever made holds: a default Status counts as
        // success, so without it the first call would place nothing. On the second call made still
        // holds the earlier failure.
        for (int t = 0; t < SHAPED_TRIES && (t == 0 || !made); ++t) {
            const std::uint64_t seed = rnd_next();
            // The generator restarts from the number just drawn, so p.seed records the state
            // place_make starts from; the next try draws its seed from wherever that run ended.
            rnd_seed(seed);
            p.seed = seed;
            made = place_make(shown, o, p);
        }
    };
    tries();
    // A message's cells leave the shape tight: the rim it lost comes back
    // for the message to take its spare cells from again.
    if (!made && !o.message.empty() && !o.shape.picture.empty()) {
        const Status first = made;
        o.shape.picture = shaped_rim_back(old);
        tries();
        if (!made)
            made = first; // the reason in the shape as it was
    }
    if (!made && grow) {
        // Drawn larger from its own size up.
        o.fixed = false;
        // The old size is dropped along with fixed. If the rim was given back above, the picture
        // enlarged here is still the widened one.
        o.cols = o.rows = 0;
        Puzzle q = p;
        made = place_make(shown, o, q);
        // Success alone is not enough here: a grid beyond the state arrays' limits becomes a
        // failure, and its message replaces the earlier reason.
        if (made && (q.cols > MAX_COLS || q.rows > MAX_ROWS))
            made = Status::fail("the words need the shape drawn " + std::to_string(q.cols) +
                                " columns by " + std::to_string(q.rows) +
                                " rows, larger than the menus hold (" + std::to_string(MAX_COLS) +
                                " columns, " + std::to_string(MAX_ROWS) + " rows)");
        if (made)
            p = std::move(q);
    }
    if (!made)
        return made;
    // old is not read after this point, so one puzzle may serve as both old and out.
    out = std::move(p);
    return Status();
}

void shaped_to_state(const Puzzle &p, bool keep_shape)
{
    using namespace state;
    unsigned char kept[GRID_X][GRID_Y];
    // The copy has to be taken before puzzle_to_state and put back after it; without keep_shape,
    // made_shape stays as that call leaves it.
    std::memcpy(kept, made_shape, sizeof kept);
    puzzle_to_state(p);
    if (keep_shape)
        std::memcpy(made_shape, kept, sizeof kept);
    assemble_solution_kept();
    prev = 1;
    saved = 0;
    list_kept = 0;
}
