#include "view/zoomed_view.h"

#include "doc/image_document.h"
#include "view/grid_renderer.h"
#include "view/reduced_pane_cache.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Copies the pane pixels that the view pixels in rcView (inside the pane's place) show under
// their centres: nearest neighbour, so a magnified pixel is a square of one colour. False when
// memory for the part was short (it then stays as it was).
bool DrawNearest(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    if (!pBmp || !pBmp->HasBits() || rcView.isEmpty())
        return true;
    // One buffer a thread serves every call on it: a frame of the echo then costs no fresh
    // memory (it keeps what the largest part drawn needed, at most a viewport), and drawings on
    // other threads (the report's parts) never write into the part being drawn here.
    thread_local std::vector<QRgb> s_aBuffer;
    const std::size_t nPixels = std::size_t(rcView.width()) * std::size_t(rcView.height());
    if (s_aBuffer.size() < nPixels) {
        try {
            s_aBuffer.resize(nPixels);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    QImage img(reinterpret_cast<uchar*>(s_aBuffer.data()), rcView.width(), rcView.height(),
               qsizetype(rcView.width()) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
    const int xOrigin = doc.PaneOriginX(nPane), yOrigin = doc.PaneOriginY(nPane);
    const int nLastX = pBmp->Width() - 1, nLastY = pBmp->Height() - 1;
    const QPoint ptScroll = xf.Scroll();
    std::vector<const COLORREF*> apColumn(std::size_t(rcView.width()));
    for (int i = 0; i < rcView.width(); ++i)
        apColumn[std::size_t(i)] = pBmp->Column(std::clamp(xf.GridAt(rcView.left() + i + ptScroll.x()) - xOrigin, 0, nLastX));
    if (xf.Zoom().IsReduced()) {
        // Every view pixel shows a pixel of its own: read the bitmap down its columns, the way
        // it is stored, and write the picture down its columns instead.
        std::vector<int> anRow(std::size_t(rcView.height()));
        for (int j = 0; j < rcView.height(); ++j)
            anRow[std::size_t(j)] = std::clamp(xf.GridAt(rcView.top() + j + ptScroll.y()) - yOrigin, 0, nLastY);
        auto* pBits = reinterpret_cast<QRgb*>(img.bits());
        const std::size_t nStride = std::size_t(img.bytesPerLine()) / sizeof(QRgb);
        for (int i = 0; i < rcView.width(); ++i) {
            const COLORREF* pColumn = apColumn[std::size_t(i)];
            QRgb* pDst = pBits + i;
            for (const int y : anRow) {
                *pDst = ColorRefToQRgb(pColumn[y]);
                pDst += nStride;
            }
        }
        painter.drawImage(rcView.topLeft(), img);
        return true;
    }
    int yPrevious = -1;
    for (int j = 0; j < rcView.height(); ++j) {
        auto* pRow = reinterpret_cast<QRgb*>(img.scanLine(j));
        const int y = std::clamp(xf.GridAt(rcView.top() + j + ptScroll.y()) - yOrigin, 0, nLastY);
        if (y == yPrevious) {
            std::memcpy(pRow, img.constScanLine(j - 1), std::size_t(rcView.width()) * sizeof(QRgb));
            continue;
        }
        yPrevious = y;
        const COLORREF* pLast = nullptr;
        QRgb rgb = 0;
        for (int i = 0; i < rcView.width(); ++i) {
            if (apColumn[std::size_t(i)] != pLast) {
                pLast = apColumn[std::size_t(i)];
                rgb = ColorRefToQRgb(pLast[y]);
            }
            pRow[i] = rgb;
        }
    }
    painter.drawImage(rcView.topLeft(), img);
    return true;
}

// The grid pixels of pane nPane that the view pixels in rcView show, in pane coordinates.
QRect PanePixelsShown(const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView)
{
    const QRect rcPane = PaneRect(doc, nPane);
    return (xf.ViewToGrid(rcView) & rcPane).translated(-rcPane.topLeft());
}

// A thin line along the top and left edge of every pixel: one device pixel wide, so it stays
// thin on a high-density screen too.
void DrawPixelGrid(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView)
{
    const QRect rcPixels = PanePixelsShown(doc, nPane, xf, rcView);
    if (rcPixels.isEmpty())
        return;
    const QPoint ptOrigin(doc.PaneOriginX(nPane), doc.PaneOriginY(nPane));
    painter.save();
    painter.setClipRect(rcView, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    for (int x = rcPixels.left(); x <= rcPixels.right(); ++x) {
        const int xView = xf.ContentEdge(ptOrigin.x() + x) - xf.Scroll().x();
        painter.drawLine(xView, rcView.top(), xView, rcView.bottom());
    }
    for (int y = rcPixels.top(); y <= rcPixels.bottom(); ++y) {
        const int yView = xf.ContentEdge(ptOrigin.y() + y) - xf.Scroll().y();
        painter.drawLine(rcView.left(), yView, rcView.right(), yView);
    }
    painter.restore();
}

// The font of the values at one size, made again only when the size changes; one a thread,
// as the buffer above.
const QFont& ValueFont(int nPixelSize)
{
    thread_local QFont s_font;
    thread_local int s_nSize = 0;
    if (s_nSize != nPixelSize) {
        s_font = QFont();
        s_font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("WenQuanYi Micro Hei")});
        s_font.setPixelSize(nPixelSize);
        s_nSize = nPixelSize;
    }
    return s_font;
}

// Each pixel's value in its square: one level for a grey pixel, R, G and B on three lines for
// a colour one; black on light pixels and white on dark ones.
void DrawPixelValues(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf, const QRect& rcView)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    const QRect rcPixels = PanePixelsShown(doc, nPane, xf, rcView) & QRect(0, 0, pBmp->Width(), pBmp->Height());
    if (rcPixels.isEmpty())
        return;
    const QPoint ptOrigin(doc.PaneOriginX(nPane), doc.PaneOriginY(nPane));
    const int nCell = xf.ContentEdge(1) - xf.ContentEdge(0);
    painter.save();
    painter.setClipRect(rcView, Qt::IntersectClip);
    painter.setFont(ValueFont(std::clamp(nCell * 9 / 32, 6, 18)));
    for (int x = rcPixels.left(); x <= rcPixels.right(); ++x) {
        for (int y = rcPixels.top(); y <= rcPixels.bottom(); ++y) {
            const COLORREF c = pBmp->GetPixel(x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            const QRect rcCell = xf.PlaceOf(QRect(ptOrigin + QPoint(x, y), QSize(1, 1)));
            const bool bLight = 299 * r + 587 * g + 114 * b >= 128 * 1000;
            painter.setPen(bLight ? Qt::black : Qt::white);
            if (r == g && g == b) {
                painter.drawText(rcCell, Qt::AlignCenter, QString::number(r));
                continue;
            }
            const int nLine = rcCell.height() / 3;
            const int anValue[3] = {r, g, b};
            for (int i = 0; i < 3; ++i) {
                const QRect rcLine(rcCell.left(), rcCell.top() + (rcCell.height() - 3 * nLine) / 2 + i * nLine,
                                   rcCell.width(), nLine);
                painter.drawText(rcLine, Qt::AlignCenter, QString::number(anValue[i]));
            }
        }
    }
    painter.restore();
}

// Pane nPane's pixels where rcExposed (inside its place) needs them, at a zoom other than 100 %
// or in a quadrant of the linked panes.
void DrawPanePixels(QPainter& painter, const CTavroDoc& doc, int nPane, const CViewTransform& xf,
                    const QRect& rcExposed, CReducedPaneCache& cache, bool bMayBuild)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    if (rcExposed.isEmpty() || !pBmp || !pBmp->HasBits())
        return;
    const CZoom& zoom = xf.Zoom();
    if (zoom.IsReduced()) {
        if (!cache.Draw(painter, doc, nPane, xf, rcExposed, bMayBuild) &&
            !DrawNearest(painter, doc, nPane, xf, rcExposed))
            cache.NoteShortOfMemory();
        return;
    }
    if (!DrawNearest(painter, doc, nPane, xf, rcExposed))
        cache.NoteShortOfMemory();
    if (zoom.Factor() >= kPixelGridZoom)
        DrawPixelGrid(painter, doc, nPane, xf, rcExposed);
    if (zoom.Factor() >= kPixelValuesZoom)
        DrawPixelValues(painter, doc, nPane, xf, rcExposed);
}
} // namespace

void DrawView(QPainter& painter, const CTavroDoc& doc, const CViewTransform& xf, const QRegion& rgnView,
              CReducedPaneCache& cache, bool bMayBuild, bool bFitCaptions)
{
    const CZoom& zoom = xf.Zoom();
    if (zoom.IsActualSize()) {
        // Exactly the grid as the headless mode and the export draw it.
        painter.save();
        painter.translate(-xf.Scroll());
        DrawGrid(painter, doc, rgnView.translated(xf.Scroll()));
        painter.restore();
        return;
    }
    for (int nPane = 0; nPane < 4; ++nPane) {
        if (!doc.GetCaption(nPane))
            continue;
        const QRect rcPlace = xf.PlaceOf(PaneRect(doc, nPane));
        DrawPanePixels(painter, doc, nPane, xf, rgnView.intersected(rcPlace).boundingRect(), cache, bMayBuild);
        DrawCaptionIn(painter, doc, nPane, rcPlace, bFitCaptions);
    }
}

void DrawLinkedPane(QPainter& painter, const CTavroDoc& doc, int nPane, const CPanePlace& place,
                    const QRegion& rgnView, CReducedPaneCache& cache, bool bMayBuild)
{
    if (!doc.GetCaption(nPane))
        return;
    const QRect rcShown = place.xf.PlaceOf(PaneRect(doc, nPane)) & place.rcView;
    if (rcShown.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rcShown, Qt::IntersectClip);
    DrawPanePixels(painter, doc, nPane, place.xf, rgnView.intersected(rcShown).boundingRect(), cache, bMayBuild);
    DrawCaptionIn(painter, doc, nPane, rcShown, true);
    painter.restore();
}

QImage RenderView(const CTavroDoc& doc, const CViewTransform& xf, const QSize& sizeView, qreal dDpr)
{
    QImage img(sizeView * dDpr, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.setDevicePixelRatio(dDpr);
    img.fill(kGridBackground);
    CReducedPaneCache cache;
    QPainter painter(&img);
    DrawView(painter, doc, xf, QRegion(QRect(QPoint(0, 0), sizeView)), cache);
    painter.end();
    // A part left undrawn would pass for white pixels of the picture.
    if (cache.ShortOfMemory())
        return QImage();
    return img;
}

QRect PaneColumnsPlace(const CTavroDoc& doc, const CViewTransform& xf, int nPane, int xFirst, int xLast)
{
    const QRect rcPane = PaneRect(doc, nPane);
    const QRect rcColumns(rcPane.left() + xFirst, rcPane.top(), xLast - xFirst + 1, rcPane.height());
    return xf.PlaceOf(rcColumns & rcPane);
}

void DrawPaneColumns(QPainter& painter, const CTavroDoc& doc, const CViewTransform& xf, int nPane, int xFirst,
                     int xLast, const QRegion& rgnView)
{
    if (xLast < xFirst)
        return;
    if (xf.Zoom().IsActualSize()) {
        painter.save();
        painter.translate(-xf.Scroll());
        const QRect rcPane = PaneRect(doc, nPane);
        const QRect rcCols(rcPane.left() + xFirst, rcPane.top(), xLast - xFirst + 1, rcPane.height());
        const QRect rcPart = rgnView.translated(xf.Scroll()).intersected(rcCols).boundingRect();
        if (!rcPart.isEmpty())
            DrawPanePart(painter, doc, nPane, rcPart.translated(-rcPane.topLeft()));
        painter.restore();
        return;
    }
    const QRect rcPart = rgnView.intersected(PaneColumnsPlace(doc, xf, nPane, xFirst, xLast)).boundingRect();
    DrawNearest(painter, doc, nPane, xf, rcPart);
}
