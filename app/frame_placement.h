// Where the main frame was left and how: its place and size when not maximised, whether it was
// maximised, whether its status bar showed. Kept in the settings beside the recent-file list
// (group "Window") and given back at the next start, fitted into a screen.
#pragma once

#include <QMargins>
#include <QRect>

struct CFramePlacement {
    QRect rcNormal;     // the frame's inside (without the window manager's border), not maximised
    QMargins border;    // the window manager's border around it, as it was when it was left
    bool bMaximized = false;
    bool bStatusBar = true;
};

// False when nothing usable is kept (first start, or values that are no window's): the frame
// then opens as it always has.
bool ReadFramePlacement(CFramePlacement& placement);
void WriteFramePlacement(const CFramePlacement& placement);

// rc moved, and made smaller where it does not fit, so that it lies within rcScreen.
QRect FitIntoScreen(const QRect& rc, const QRect& rcScreen);

// Where the frame's inside goes for the next start: the whole window, border and title bar
// included, within the screen that shows most of it (or the primary screen).
QRect PlaceOnScreen(const CFramePlacement& placement);

// The available area of the screen that shows most of rc; the primary screen's when none does.
QRect ScreenAreaFor(const QRect& rc);
