// The string table: the document string, the application's title, the idle prompt and the
// command prompts, by number. Texts are UTF-8.
#pragma once

#include "res/resource.h"

// The text of string nID, or null when the table has none (the 26 processing commands have
// no prompt).
const char* FindResString(UINT nID);
