// The frame's status bar: exactly two panes, addressed by index. Pane 0 is the message pane: it
// stretches, shows its idle text and, while a menu item is highlighted, that item's prompt in
// its place. Pane 1 has a fixed width and shows the text it was last given. A text that starts
// with a tab is centred in its pane (two tabs: right-aligned).
#pragma once

#include <QStatusBar>

class QLabel;

class CStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CStatusBar(QWidget* pParent = nullptr);

    static constexpr int GetPaneCount() { return 2; }
    // As last set; for pane 0 the prompt showing, if any, else the idle text.
    QString GetPaneText(int nIndex) const;
    void SetPaneText(int nIndex, const QString& strText);
    int GetPaneWidth(int nIndex) const;
    // Pane 0 takes whatever width is left; only pane 1's width can be set.
    void SetPaneWidth(int nIndex, int cxWidth);

private:
    QLabel* Pane(int nIndex) const;

    QLabel* m_pPane0;
    QLabel* m_pPane1;
    QString m_astrText[2];
};
