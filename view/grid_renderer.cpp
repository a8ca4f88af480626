#include "view/grid_renderer.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "view/cjk_fonts.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <mutex>

QRect PaneRect(const CTavroDoc& doc, int nPane)
{
    return QRect(doc.PaneOriginX(nPane), doc.PaneOriginY(nPane), doc.PaneWidth(), doc.PaneHeight());
}

void DrawPanePart(QPainter& painter, const CTavroDoc& doc, int nPane, const QRect& rcPart)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
    // A pane without a bitmap (pane 0 after a failed load, every pane after File -> New) shows
    // the background: no picture of another pane can show through there.
    if (!pBmp || !pBmp->HasBits())
        return;
    const QRect rc = rcPart & QRect(0, 0, pBmp->Width(), pBmp->Height());
    if (rc.isEmpty())
        return;
    const QImage img = pBmp->ToImage(rc);
    if (img.isNull())
        return;
    painter.drawImage(PaneRect(doc, nPane).topLeft() + rc.topLeft(), img);
}

QString PaneCaptionText(const CTavroDoc& doc, int nPane)
{
    // The translation is looked up as the caption is shown, so that a change of language shows
    // at once: a command's caption is formed again from its description and values, a fixed
    // text (the source's) is translated as it stands.
    if (const CTavroDoc::CCaptionForm* pForm = doc.GetCaptionForm(nPane))
        return FormatCaption(*pForm->pCmd, *pForm->pCaption, pForm->values, pForm->strMeasure);
    const char* pszCaption = doc.GetCaption(nPane);
    return pszCaption ? QCoreApplication::translate("Tavro", pszCaption) : QString();
}

void DrawCaption(QPainter& painter, const CTavroDoc& doc, int nPane)
{
    DrawCaptionIn(painter, doc, nPane, PaneRect(doc, nPane));
}

QString FitCaption(const QString& strCaption, const QFontMetrics& fm, int nWidth)
{
    if (fm.horizontalAdvance(strCaption) <= nWidth)
        return strCaption;
    // The values: the last word when it holds a digit, else the digits the caption ends in.
    qsizetype nSplit = strCaption.lastIndexOf(QLatin1Char(' '));
    if (nSplit < 0 || !strCaption.sliced(nSplit + 1).contains(QRegularExpression(QStringLiteral("\\d")))) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("[\\d.]+%?$")).match(strCaption);
        nSplit = match.hasMatch() ? match.capturedStart() : strCaption.size();
    }
    const QString strName = strCaption.first(nSplit).trimmed();
    const QString strValues = strCaption.sliced(nSplit).trimmed();
    const QString strGap = strValues.isEmpty() ? QString() : QStringLiteral(" ");
    const int nRoom = nWidth - fm.horizontalAdvance(strGap + strValues);
    if (nRoom < fm.horizontalAdvance(QChar(0x2026)))
        return strValues.isEmpty() ? fm.elidedText(strName, Qt::ElideRight, nWidth) : strValues;
    return fm.elidedText(strName, Qt::ElideRight, nRoom) + strGap + strValues;
}

void DrawCaptionIn(QPainter& painter, const CTavroDoc& doc, int nPane, const QRect& rcPane, bool bFit)
{
    const char* pszCaption = doc.GetCaption(nPane);
    if (!pszCaption || rcPane.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rcPane, Qt::IntersectClip);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QColor(255, 0, 0));
    painter.setFont(CaptionFont());
    // Centred on the bottom edge; a caption wider than the pane is cut at both sides, or
    // shortened to fit it.
    const QString strCaption = PaneCaptionText(doc, nPane);
    painter.drawText(rcPane, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     bFit ? FitCaption(strCaption, QFontMetrics(CaptionFont()), rcPane.width()) : strCaption);
    painter.restore();
}

void DrawGrid(QPainter& painter, const CTavroDoc& doc, const QRegion& rgnExposed)
{
    for (int nPane = 0; nPane < 4; ++nPane) {
        if (!doc.GetCaption(nPane))
            continue;
        const QRect rcPane = PaneRect(doc, nPane);
        const QRect rcExposed = rgnExposed.intersected(rcPane).boundingRect();
        if (!rcExposed.isEmpty())
            DrawPanePart(painter, doc, nPane, rcExposed.translated(-rcPane.topLeft()));
        DrawCaption(painter, doc, nPane);
    }
}

const QFont& CaptionFont()
{
    static const QFont s_font = [] {
        QFont font;
        font.setFamilies(CjkFontFamilies());
        // Pixels, not points: the grid written to a file must not depend on the screen's DPI.
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        return font;
    }();
    return s_font;
}

namespace {
// A caption of the commonest characters, drawn with the captions' font on this thread.
QImage CaptionSample()
{
    QImage img(48, 16, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setFont(CaptionFont());
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(img.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("原图"));
    return img;
}

// Made once, by the first LoadCaptionFont(), and kept: threads that draw read it.
std::atomic<const QImage*> s_pCaptionSample{nullptr};
std::once_flag s_captionSampleOnce;
} // namespace

void LoadCaptionFont()
{
    std::call_once(s_captionSampleOnce, [] { s_pCaptionSample = new QImage(CaptionSample()); });
}

bool CaptionFontDrawsHere()
{
    const QImage* const pSample = s_pCaptionSample.load();
    return !pSample || CaptionSample() == *pSample;
}

namespace {
// The grid into a fresh image, pane by pane: each pane's bitmap is copied straight to its place
// and only what no pane covers is filled with the background, so that every row is written
// once. fnPaneDrawn(nPane), when given, is called as soon as pane nPane is in the image.
template <class FPaneDrawn>
QImage DrawGridImage(const CTavroDoc& doc, FPaneDrawn fnPaneDrawn)
{
    const int W = doc.PaneWidth(), H = doc.PaneHeight();
    if (W <= 0 || H <= 0)
        return QImage();
    // A fresh image's memory is only taken up as its rows are first written.
    QImage img(2 * W, 2 * H, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    uchar* const pBits = img.bits();
    const qsizetype nStride = img.bytesPerLine();
    const auto row = [pBits, nStride](int y) { return reinterpret_cast<QRgb*>(pBits + nStride * y); };

    for (int nPane = 0; nPane < 4; ++nPane) {
        const QRect rcPane = PaneRect(doc, nPane);
        const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
        const bool bDrawn = doc.GetCaption(nPane) && pBmp && pBmp->HasBits();
        const QRect rcBitmap = bDrawn ? QRect(0, 0, pBmp->Width(), pBmp->Height()) & QRect(0, 0, W, H)
                                      : QRect();
        if (rcBitmap.size() != rcPane.size()) {
            for (int y = rcPane.top(); y <= rcPane.bottom(); ++y)
                std::fill_n(row(y) + rcPane.left(), W, kGridBackground);
        }
        if (bDrawn)
            pBmp->CopyTo(img, rcPane.topLeft(), rcBitmap);
        fnPaneDrawn(nPane);
    }
    // Each caption is clipped to its own pane, which no other pane's picture overlaps: drawing
    // them after all the pictures gives the same grid as drawing each after its pane.
    QPainter painter(&img);
    for (int nPane = 0; nPane < 4; ++nPane)
        DrawCaption(painter, doc, nPane);
    painter.end();
    return img;
}
} // namespace

QImage RenderGrid(const CTavroDoc& doc)
{
    return DrawGridImage(doc, [](int) {});
}

QImage RenderGridReleasing(CTavroDoc& doc)
{
    // The drawing reads the bitmaps only; each goes once it is in the image.
    doc.ReleaseSourcePixels();
    return DrawGridImage(doc, [&doc](int nPane) {
        if (CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane))
            pBmp->DeleteObject();
    });
}
