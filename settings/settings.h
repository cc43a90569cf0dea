// The special features menu.
#pragma once

void special_features();
void choose_printer();
void choose_char_set();
