// CTavroView: the document's only view. Draws the captioned panes as a 2x2 grid of the
// picture's size, scrolls over it, reports the picture's size and depth on each initial update,
// and is the document's echo target: while a command runs it repaints, about 30
// times a second, the columns written so far, straight from the pane bitmaps. While the pointer
// is over a drawn pane it reports the pixel there (the readout for status pane 0).
#pragma once

#include "platform/echo_tracker.h"

#include <QAbstractScrollArea>
#include <QSize>

class CTavroDoc;

class CTavroView : public QAbstractScrollArea, public CEchoTracker
{
    Q_OBJECT

public:
    explicit CTavroView(CTavroDoc& doc, QWidget* pParent = nullptr);

    // After start-up, File -> New and every successful Open: sends the image-info text
    // ("\t%d x %d, %d bpp", or empty with no picture), sets the scroll size to the whole grid and
    // repaints.
    void OnInitialUpdate();

    QSize GetTotalSize() const { return m_sizeTotal; }
    // The grid point shown at the viewport's top-left corner.
    QPoint GetScrollPosition() const;
    void ScrollToPosition(const QPoint& pt);

signals:
    // The image-info text for status pane 1; connected directly, so it is delivered before
    // OnInitialUpdate goes on.
    void ShowImageInfo(const QString& strText);
    // The pixel under the pointer (see PixelReadoutText); empty when it is over no drawn pane.
    void PixelReadout(const QString& strText);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void OnEchoFrame() override;
    void OnInvalidate() override;
    bool viewportEvent(QEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct CEchoColumns {
        int xFirst = 0, xLast = -1;  // pane columns on screen; xLast < xFirst: none
    };

    void UpdatePixelReadout();
    void SetScrollSizes(const QSize& sizeTotal);
    void UpdateBars();
    bool EchoColumnsOf(int nPane, CEchoColumns& cols) const;

    CTavroDoc& m_doc;
    QSize m_sizeTotal;
    CEchoColumns m_aEchoShown[4];
    QPoint m_ptPointer;  // in the viewport
    bool m_bPointerInside = false;
    QString m_strReadout;
};
