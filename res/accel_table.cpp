/*
 * Holds the key-to-command pairs as constant data and lends them out as a view, without copying.
 */
#include "res/accel_table.h"

namespace {
// A command may have several keys, as undo has Ctrl+Z and Alt+Backspace, so a search by command
// can match more than once. Ctrl+2 relies on its id directly following ID_EDIT_USE_PANE1.
constexpr CAccelEntry kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+=", ID_VIEW_ZOOM_IN},
    {"Ctrl++", ID_VIEW_ZOOM_IN},
    {"Ctrl+-", ID_VIEW_ZOOM_OUT},
    {"Ctrl+0", ID_VIEW_ZOOM_ACTUAL},
    {"Ctrl+9", ID_VIEW_ZOOM_FIT},
    {"Ctrl+L", ID_VIEW_LINKED_PANES},
    {"F1", ID_APP_ABOUT},
    {"F5", ID_VIEW_REPLAY},
    {"Ctrl+Y", ID_EDIT_REDO},
    {"Ctrl+1", ID_EDIT_USE_PANE1},
    {"Ctrl+2", ID_EDIT_USE_PANE1 + 1},
    {"Ctrl+3", ID_EDIT_USE_PANE3},
};
} // namespace

std::span<const CAccelEntry> MainAccelerators()
{
    return kAccelerators;
}
