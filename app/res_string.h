// The string table's texts as the window and the headless mode use them.
#pragma once

#include "res/string_table.h"

#include <QString>

// String nID of the string table; empty when the table has none.
inline QString ResString(UINT nID)
{
    return QString::fromUtf8(FindResString(nID));
}
