// Placeholder until this area is built.
#include "engine/engine.h"

void circle_words() {}
