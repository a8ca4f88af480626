#include "app/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

// The cursor is set at once, also for work that turns out short: nothing can run during the
// work to set it later, and a short piece of work is over before the cursor is seen to change.
CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

CNormalCursor::CNormalCursor() : m_bOverridden(QGuiApplication::overrideCursor() != nullptr)
{
    if (m_bOverridden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

CNormalCursor::~CNormalCursor()
{
    if (m_bOverridden)
        QGuiApplication::restoreOverrideCursor();
}
