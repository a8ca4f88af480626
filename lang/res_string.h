// The string table's texts as the window and the headless mode use them, in the interface's
// language (the table holds the Chinese form; see lang/language.h).
#pragma once

#include "res/string_table.h"

#include <QCoreApplication>
#include <QString>

// String nID of the string table; empty when the table has none.
inline QString ResString(UINT nID)
{
    const char* pszText = FindResString(nID);
    return pszText ? QCoreApplication::translate("Tavro", pszText) : QString();
}
