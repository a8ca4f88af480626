// The main menu (resource 128) as data: pop-ups in order, each followed by its items. The
// window builds its menu bar from this table and the headless mode finds commands in it.
#pragma once

#include "res/resource.h"

#include <span>

// A Submenu entry opens a submenu inside the current pop-up: the items up to its SubmenuEnd go
// into it.
enum class MenuEntryKind { Popup, Item, Separator, Submenu, SubmenuEnd };

struct MenuEntry {
    MenuEntryKind kind;
    const char* pszText;    // UTF-8; "&" marks the mnemonic, "\t" starts the accelerator text
    UINT nID;               // 0 for pop-ups, submenus and separators
    const char* pszIdName;  // the command's ID, e.g. "ID_SEG_SOBEL"; null for pop-ups and separators
    bool bInitiallyDisabled;
};

std::span<const MenuEntry> MainMenu();

// The item with command number nID, or with the ID name strName; null when there is none.
const MenuEntry* FindMenuItem(UINT nID);
const MenuEntry* FindMenuItemByIdName(const char* pszIdName);
