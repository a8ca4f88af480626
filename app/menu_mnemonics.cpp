#include "app/menu_mnemonics.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

CMenuMnemonics::CMenuMnemonics(QWidget* pFrame, QMenuBar* pMenuBar) : QObject(pFrame), m_pMenuBar(pMenuBar)
{
    // The frame gets what the widget with the focus leaves; the menu bar has the focus itself
    // while it is worked with the keys (after Escape closed one of its pop-ups, say).
    pFrame->installEventFilter(this);
    pMenuBar->installEventFilter(this);
}

QAction* CMenuMnemonics::SharedPopupFor(const QKeySequence& key) const
{
    QAction* pFirst = nullptr;
    int nCount = 0;
    for (QAction* pPopup : m_pMenuBar->actions()) {
        if (pPopup->menu() && pPopup->isVisible() && QKeySequence::mnemonic(pPopup->text()) == key) {
            if (!pFirst)
                pFirst = pPopup;
            ++nCount;
        }
    }
    return nCount > 1 ? pFirst : nullptr;
}

bool CMenuMnemonics::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(pWatched, pEvent);
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->modifiers() != Qt::AltModifier)
        return false;
    QAction* pPopup = SharedPopupFor(QKeySequence(pKey->keyCombination()));
    if (!pPopup || !pPopup->isEnabled())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken away from the shortcut map, which would take turns: the press itself comes
        // next, through the widget with the focus, and ends here.
        pEvent->accept();
        return true;
    }
    OpenPopup(pPopup);
    return true;
}

// As the mnemonic opens a pop-up: shown under its title, its first item highlighted, so Down
// and Enter go on from there.
void CMenuMnemonics::OpenPopup(QAction* pPopup)
{
    m_pMenuBar->setActiveAction(pPopup);
    QMenu* pMenu = pPopup->menu();
    for (QAction* pItem : pMenu->actions()) {
        if (!pItem->isSeparator() && pItem->isVisible() && pItem->isEnabled()) {
            pMenu->setActiveAction(pItem);
            break;
        }
    }
}
