// What each processing command does, in a sentence or two: the text the lab report prints under
// the command's name. Plain data, like the other resource tables; the texts are marked for
// translation and shown in the interface's language.
#pragma once

#include "res/resource.h"

// The note on command nID (UTF-8, in the program's own language, before translation); null for
// a number that is no processing command.
const char* FindCommandNote(UINT nID);
