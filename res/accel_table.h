// The accelerator table (resource 128): which key sends which command. Keys are in Qt's
// portable key-sequence notation.
#pragma once

#include "res/resource.h"

#include <span>

struct CAccelEntry {
    const char* pszKeys;
    UINT nID;
};

std::span<const CAccelEntry> MainAccelerators();
