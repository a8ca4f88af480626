/*
 * Turns a grid point into one line of text: it finds the drawn pane under the point, makes the
 * point relative to that pane, and reads that same position in all four panes.
 */
#include "view/pixel_readout.h"

#include "doc/image_document.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>

namespace {
QString PaneValue(const CTavroDoc& doc, int nPane, int x, int y)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    // Only the upper bounds are tested: x and y come from a point inside a pane's rectangle, so
    // they are not negative, while a bitmap smaller than the pane gives "-".
    if (!doc.GetCaption(nPane) || !pBmp || !pBmp->HasBits() || x >= pBmp->Width() || y >= pBmp->Height())
        return QStringLiteral("-");
    const COLORREF c = pBmp->GetPixel(x, y);
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r == g && g == b)
        return QString::number(r);
    return QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b);
}
} // namespace

QString PixelReadoutText(const CTavroDoc& doc, const QPoint& ptGrid)
{
    int nPaneUnder = -1;
    for (int nPane = 0; nPane < 4; ++nPane)
        if (doc.GetCaption(nPane) && PaneRect(doc, nPane).contains(ptGrid))
            nPaneUnder = nPane;
    if (nPaneUnder < 0)
        return QString();
    // With panes of 100 x 80, grid point (130, 20) lies in pane 1 and becomes (30, 20).
    const QPoint pt = ptGrid - PaneRect(doc, nPaneUnder).topLeft();
    QString strText = QCoreApplication::translate("Tavro", "(%1, %2)  原图 %3")
                          .arg(pt.x())
                          .arg(pt.y())
                          .arg(PaneValue(doc, 0, pt.x(), pt.y()));
    for (int nPane = 1; nPane < 4; ++nPane)
        strText += QStringLiteral(" │ %1: %2").arg(nPane).arg(PaneValue(doc, nPane, pt.x(), pt.y()));
    return strText;
}
