#include "app/about_dlg.h"

#include "app/ui_font.h"

#include "lang/language.h"
#include "lang/res_string.h"
#include "res/app_icon.h"
#include "res/version_info.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return int((p >= 0 ? p + c / 2 : p - c / 2) / c);
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(ResString(IDS_ABOUT_TITLE));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(CjkUiFont(9));

    // Dialog units: a quarter of the font's average letter width across, an eighth of its
    // height down.
    const QFontMetrics fm(font());
    const int cxLetters =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseUnitX = (cxLetters / 26 + 1) / 2;
    m_nBaseUnitY = fm.height();

    setFixedSize(MapDialogRect(QRect(0, 0, 222, 86)).size());

    // In tab order: icon, title, credit, OK, credit, credit, licence.
    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(AppIconPixmap());
    // An icon control takes the icon's own size at its position.
    pIcon->setGeometry(QRect(MapDialogRect(QRect(11, 17, 20, 20)).topLeft(), QSize(32, 32)));

    // A text longer than its box (another language's) widens the box, and the dialog with it;
    // the Chinese texts fit theirs, and their layout stays as it is.
    int cxRight = 0;  // the right edge of the widest box widened, 0 for none
    auto addText = [this, &cxRight](const QString& strText, const QRect& rcUnits) {
        auto* pLabel = new QLabel(strText, this);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QRect rc = MapDialogRect(rcUnits);
        const int cxText = pLabel->fontMetrics().horizontalAdvance(strText);
        if (cxText > rc.width()) {
            rc.setWidth(cxText);
            cxRight = std::max(cxRight, rc.x() + rc.width());
        }
        pLabel->setGeometry(rc);
        return pLabel;
    };
    addText(ResString(IDS_ABOUT_PRODUCT), QRect(40, 10, 137, 8));
    addText(ResString(IDS_ABOUT_AUTHOR).arg(UiText(kVersionCompanyName)), QRect(39, 37, 119, 8));

    m_pOk = new QPushButton(ResString(IDS_OK), this);
    m_pOk->setGeometry(MapDialogRect(QRect(165, 66, 50, 14)));
    m_pOk->setDefault(true);
    m_pOk->setAutoDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    // The title line already names the version; this one says what the program is built on.
    addText(ResString(IDS_ABOUT_BUILT_WITH).arg(QLatin1String(QT_VERSION_STR)), QRect(39, 23, 149, 8));
    addText(ResString(IDS_ABOUT_PURPOSE), QRect(39, 51, 119, 8));
    // The licence one line further down, at the credits' spacing, left of the OK button.
    addText(UiText(kVersionLicense), QRect(39, 65, 119, 8));

    // The margin the widest box leaves today (188 of 222 units), and the OK button as far from
    // the right edge as it was.
    const int cxWide = cxRight + MapDialogRect(QRect(0, 0, 222 - 188, 0)).width();
    if (cxRight > 0 && cxWide > width()) {
        const int cxShift = cxWide - width();
        setFixedWidth(cxWide);
        m_pOk->move(m_pOk->x() + cxShift, m_pOk->y());
    }

    m_pOk->setFocus();
}

QRect CAboutDlg::MapDialogRect(const QRect& rcUnits) const
{
    return QRect(MulDiv(rcUnits.x(), m_nBaseUnitX, 4), MulDiv(rcUnits.y(), m_nBaseUnitY, 8),
                 MulDiv(rcUnits.width(), m_nBaseUnitX, 4), MulDiv(rcUnits.height(), m_nBaseUnitY, 8));
}
