// CMainFrame: the place, size and status bar it was left with, kept from one run to the next.
#include "app/main_frame.h"

#include "app/frame_placement.h"
#include "app/status_bar.h"

#include <QCloseEvent>

void CMainFrame::RestorePlacement()
{
    CFramePlacement placement;
    if (!ReadFramePlacement(placement))
        return;
    // Screens change between runs (a projector unplugged, a smaller laptop screen): the window
    // comes back on a screen that is there now, whole.
    setGeometry(PlaceOnScreen(placement));
    if (placement.bMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (!placement.bStatusBar)
        m_pStatusBar->hide();
}

void CMainFrame::SavePlacement() const
{
    CFramePlacement placement;
    placement.bMaximized = windowState().testFlag(Qt::WindowMaximized);
    // A maximised or full-screen window comes back to its normal place when it is restored.
    const bool bNormal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    placement.rcNormal = bNormal || normalGeometry().isEmpty() ? geometry() : normalGeometry();
    const QRect rcFrame = frameGeometry(), rcInside = geometry();
    placement.border = QMargins(rcInside.left() - rcFrame.left(), rcInside.top() - rcFrame.top(),
                                rcFrame.right() - rcInside.right(), rcFrame.bottom() - rcInside.bottom());
    placement.bStatusBar = !m_pStatusBar->isHidden();
    WriteFramePlacement(placement);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    SavePlacement();
    QMainWindow::closeEvent(pEvent);
}
