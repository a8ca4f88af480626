// The main menu (resource 128) as data: pop-ups in order, each followed by its items. The
// window builds its menu bar from this table and the headless mode finds commands in it.
#pragma once

#include "res/resource.h"

#include <span>

// A Submenu entry opens a submenu inside the current pop-up: the items up to its SubmenuEnd go
// into it.
enum class EMenuEntryKind { Popup, Item, Separator, Submenu, SubmenuEnd };

struct CMenuEntry {
    EMenuEntryKind kind;
    const char* pszText;    // UTF-8; "&" marks the mnemonic, "\t" starts the accelerator text
    UINT nID;               // 0 for pop-ups, submenus and separators
    const char* pszIdName;  // the command's ID, e.g. "ID_SEG_SOBEL"; null for pop-ups and separators
    bool bInitiallyDisabled;
};

std::span<const CMenuEntry> MainMenu();

// The item with the ID name pszIdName ("ID_SEG_SOBEL"); null when there is none.
const CMenuEntry* FindMenuItemByIdName(const char* pszIdName);
