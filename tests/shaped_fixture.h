// Shaped puzzles for the tests of the menus: made by the second placement
// routine, as the command line makes them, and kept as documents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "engine/shapes.h"
#include "platform/random.h"

inline const std::vector<std::string> SHAPED_FARM = {
    "COW",    "HORSE", "SHEEP",  "GOAT", "PIG",  "DUCK", "HEN",     "LLAMA",   "DONKEY",
    "TURKEY", "GOOSE", "RABBIT", "PONY", "CALF", "LAMB", "ROOSTER", "TRACTOR", "BARN"};

// A heart of the farm's words, in every direction, with a hidden message.
inline Puzzle shaped_heart(std::uint64_t seed = 1, const std::string &message = "HAPPY FARMING")
{
    PlaceOptions o;
    o.directions = PLACE_LEVEL_3;
    EXPECT_TRUE(shape_named("heart", o.shape).ok());
    o.message = message;
    Puzzle p;
    p.title = "Farm animals";
    p.theme = "Farm animals";
    p.seed = seed;
    rnd_seed(seed);
    Status made = place_make(SHAPED_FARM, o, p);
    EXPECT_TRUE(made.ok()) << made.why();
    return p;
}

// The document of p.
inline std::string shaped_document(const Puzzle &p)
{
    std::string json;
    Status written = document_write(p, json);
    EXPECT_TRUE(written.ok()) << written.why();
    return json;
}
