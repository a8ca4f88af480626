// CMainFrame: the Edit menu. Undo and redo of the document's history, a result pane made the
// picture, and the clipboard. Each item is offered only when it has something to act on, so a
// fresh start shows the menu with its items disabled.
#include "app/main_frame.h"

#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "doc/image_document.h"
#include "view/four_pane_view.h"
#include "view/grid_renderer.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {
// The size of the picture the window shows, an invalid size while it shows none (after 新建 the
// document keeps the last picture's size without its pixels).
QSize ShownPictureSize(const CTavroDoc& doc)
{
    return doc.GetPaneBitmap(0) ? QSize(doc.PaneWidth(), doc.PaneHeight()) : QSize();
}
} // namespace

bool CMainFrame::CanUndo(UINT) const
{
    return m_doc.CanUndo();
}

bool CMainFrame::CanRedo(UINT) const
{
    return m_doc.CanRedo();
}

bool CMainFrame::HasResultPane(UINT nID) const
{
    const int nPane = int(nID - ID_EDIT_USE_PANE1) + 1;
    const CPaneBitmap* pBmp = m_doc.GetPaneBitmap(nPane);
    return m_doc.GetPaneBitmap(0) && pBmp && pBmp->HasBits() && m_doc.GetCaption(nPane);
}

bool CMainFrame::ClipboardHasPicture(UINT) const
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData && pData->hasImage();
}

// The panes, the picture or its size may all have changed: the title and the status bar follow,
// the view starts afresh for a picture of another size, or where there was none or is none now
// (the document's invalidate has redrawn it otherwise, at the zoom and place the user chose),
// and a note about a step the history could not keep is shown.
void CMainFrame::AfterHistoryStep(const QSize& sizeBefore)
{
    UpdateFrameTitle(DocumentName());
    if (ShownPictureSize(m_doc) != sizeBefore)
        m_pView->OnInitialUpdate();
    ShowHistoryNote();
}

void CMainFrame::OnEditUndo(UINT nID)
{
    const QSize sizeBefore = ShownPictureSize(m_doc);
    if (nID == ID_EDIT_UNDO ? m_doc.Undo() : m_doc.Redo())
        AfterHistoryStep(sizeBefore);
}

void CMainFrame::OnEditUsePane(UINT nID)
{
    CWaitCursor wait;
    const QSize sizeBefore = ShownPictureSize(m_doc);
    if (m_doc.UsePaneAsPicture(int(nID - ID_EDIT_USE_PANE1) + 1))
        AfterHistoryStep(sizeBefore);
}

void CMainFrame::OnEditCopy(UINT)
{
    // The pane under the pointer, as its pixels; anywhere else the whole grid as it is drawn.
    int nPane = -1;
    const QPoint ptView = m_pView->viewport()->mapFromGlobal(QCursor::pos());
    if (m_pView->viewport()->rect().contains(ptView)) {
        const QPoint ptGrid = m_pView->GetTransform().ViewToGrid(ptView);
        for (int p = 0; p < 4; ++p)
            if (m_doc.GetCaption(p) && PaneRect(m_doc, p).contains(ptGrid))
                nPane = p;
    }
    const CPaneBitmap* pBmp = nPane >= 0 ? m_doc.GetPaneBitmap(nPane) : nullptr;
    const QImage img = pBmp && pBmp->HasBits() ? pBmp->ToImage() : RenderGrid(m_doc);
    if (!img.isNull())
        QGuiApplication::clipboard()->setImage(img);
}

void CMainFrame::OnEditPaste(UINT)
{
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull())
        return;
    CWaitCursor wait;
    const QSize sizeBefore = ShownPictureSize(m_doc);
    if (m_doc.PastePicture(img))
        AfterHistoryStep(sizeBefore);
}
