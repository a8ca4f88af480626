// The one way a command number is looked up in a command table: the document's command
// descriptions, the menu, and the application's and the frame's own commands all find their
// entry through FindCommandEntry. An entry answers to its nID, or to every number from nFirst
// to nLast where it covers a range (the recent-file entries, the bars).
#pragma once

#include "res/resource.h"

#include <span>

template <class TEntry>
constexpr bool CommandEntryMatches(const TEntry& entry, UINT nID)
{
    if constexpr (requires { entry.nFirst; entry.nLast; })
        return nID >= entry.nFirst && nID <= entry.nLast;
    else
        return entry.nID == nID;
}

// The first entry of the table that answers to nID; null when none does. Number 0 is the
// separators' and never a command's.
template <class TEntry>
constexpr const TEntry* FindCommandEntry(std::span<const TEntry> table, UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (const TEntry& entry : table)
        if (CommandEntryMatches(entry, nID))
            return &entry;
    return nullptr;
}
