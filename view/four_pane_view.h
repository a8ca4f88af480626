// CTavroView: the document's only view. Draws the captioned panes as a 2x2 grid of the
// picture's size, scrolls over it, reports the picture's size and depth on each initial update,
// and is the document's echo target: while a command runs it repaints, about 30
// times a second, the columns written so far, straight from the pane bitmaps. While the pointer
// is over a drawn pane it reports the pixel there (the readout for status pane 0).
#pragma once

#include "platform/echo_tracker.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QRect>
#include <QSize>

class CTavroDoc;
class QPainter;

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

    // Outlines drawn over the panes, for the pixel explanation: pixel ptPixel (pane coordinates)
    // on every drawn pane, rcSource and the pixels aptSource on pane 0. Only the view draws them;
    // the panes' pixels and every picture written of the grid stay as they are.
    struct CMarks {
        bool bShown = false;
        QPoint ptPixel;
        QRect rcSource;
        QList<QPoint> aptSource;
        bool operator==(const CMarks&) const = default;
    };
    void SetMarks(const CMarks& marks);
    const CMarks& Marks() const { return m_marks; }
    // While on, a click on a drawn pane, Enter with the pointer over one, and moving the pointer
    // with Shift held send PixelChosen; off (the default), the view does none of this.
    void SetChoosingPixels(bool bOn);
    bool IsChoosingPixels() const { return m_bChoosingPixels; }

signals:
    // The image-info text for status pane 1; connected directly, so it is delivered before
    // OnInitialUpdate goes on.
    void ShowImageInfo(const QString& strText);
    // The pixel under the pointer (see PixelReadoutText); empty when it is over no drawn pane.
    void PixelReadout(const QString& strText);
    // Pixel (x, y) of pane nPane was chosen (see SetChoosingPixels).
    void PixelChosen(int nPane, int x, int y);
    // The panes changed: a command ran or a picture came (sent only while choosing pixels).
    void PanesChanged();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void OnEchoFrame() override;
    void OnInvalidate() override;
    bool viewportEvent(QEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    struct CEchoColumns {
        int xFirst = 0, xLast = -1;  // pane columns on screen; xLast < xFirst: none
    };

    void UpdatePixelReadout();
    // Sends PixelChosen for the drawn pane under viewport point pt; false over none.
    bool ChoosePixelAt(const QPoint& pt);
    void DrawMarks(QPainter& painter) const;
    // The grid rectangle the marks cover, for repainting them.
    QRegion MarksRegion(const CMarks& marks) const;
    void SetScrollSizes(const QSize& sizeTotal);
    void UpdateBars();
    bool EchoColumnsOf(int nPane, CEchoColumns& cols) const;

    CTavroDoc& m_doc;
    QSize m_sizeTotal;
    CEchoColumns m_aEchoShown[4];
    QPoint m_ptPointer;  // in the viewport
    bool m_bPointerInside = false;
    QString m_strReadout;
    CMarks m_marks;
    bool m_bChoosingPixels = false;
};
