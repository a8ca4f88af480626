// Pop-ups of the menu bar that share a mnemonic ("直方图(&H)" and "帮助(&H)"): left to Qt, the key
// takes turns between them, one press each. Installed on the frame, this sends the key to the
// first pop-up that has it, every time; the texts themselves stay as they are.
#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenuBar;

class CMenuMnemonics : public QObject
{
public:
    // Watches the key presses that reach pFrame (the window that holds pMenuBar) or the menu bar.
    CMenuMnemonics(QWidget* pFrame, QMenuBar* pMenuBar);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // The pop-up that key should open, when more than one pop-up has it; otherwise null and Qt
    // handles the key alone.
    QAction* SharedPopupFor(const QKeySequence& key) const;
    void OpenPopup(QAction* pPopup);

    QMenuBar* m_pMenuBar;
};
