// Placeholder until saved defaults are built.
#include "settings/settings.h"

void settings_load_defaults() {}
