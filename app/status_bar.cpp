#include "app/status_bar.h"

#include <QLabel>

CStatusBar::CStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    // Pane 0 is an ordinary item, which a menu prompt (a temporary message) covers while it
    // shows; pane 1 is a permanent item, which stays visible.
    m_pPane0 = new QLabel(this);
    m_pPane1 = new QLabel(this);
    for (QLabel* pLabel : {m_pPane0, m_pPane1}) {
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_pPane1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Pane 0 takes the width that is left and cuts a long text short: whatever it shows must
    // never make the window wider.
    m_pPane0->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pPane0->setMinimumWidth(1);
    addWidget(m_pPane0, 1);
    addPermanentWidget(m_pPane1, 0);
}

QLabel* CStatusBar::Pane(int nIndex) const
{
    return nIndex == 0 ? m_pPane0 : nIndex == 1 ? m_pPane1 : nullptr;
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex == 0 && !currentMessage().isEmpty())
        return currentMessage();
    return unsigned(nIndex) < 2u ? m_astrText[nIndex] : QString();
}

void CStatusBar::SetPaneText(int nIndex, const QString& strText)
{
    QLabel* pLabel = Pane(nIndex);
    if (!pLabel)
        return;
    m_astrText[nIndex] = strText;
    QString strShown = strText;
    Qt::Alignment align = Qt::AlignLeft;
    if (strShown.startsWith(QLatin1String("\t\t"))) {
        align = Qt::AlignRight;
        strShown.remove(0, 2);
    } else if (strShown.startsWith(QLatin1Char('\t'))) {
        align = Qt::AlignHCenter;
        strShown.remove(0, 1);
    }
    pLabel->setAlignment(align | Qt::AlignVCenter);
    pLabel->setText(strShown);
    // Shown at once, as the text is set while nothing else gets to run.
    pLabel->repaint();
}

int CStatusBar::GetPaneWidth(int nIndex) const
{
    const QLabel* pLabel = Pane(nIndex);
    return pLabel ? pLabel->width() : 0;
}

void CStatusBar::SetPaneWidth(int nIndex, int cxWidth)
{
    if (nIndex == 1)
        m_pPane1->setFixedWidth(cxWidth);
}
