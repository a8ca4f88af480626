// CTavroDoc: construction, New, Open, release of the panes, and the echo target.
#include "doc/image_document.h"

#include "platform/bmp_loader.h"
#include "platform/file_access.h"
#include "platform/message_box.h"
#include "platform/picture_loader.h"
#include "res/string_table.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {
const char* const kCaptionSource = QT_TRANSLATE_NOOP("Tavro", "原图");
const char* const kMsgNotDib = "%1 does not contain a DIB";
const char* const kMsgNoMemory = QT_TRANSLATE_NOOP("Tavro", "内存分配失败！");
const char* const kMsgCannotOpen = QT_TRANSLATE_NOOP("Tavro", "无法打开文件 %1：%2");
const char* const kMsgWithLibraryNote = QT_TRANSLATE_NOOP("Tavro", "%1（%2）");
} // namespace

CTavroDoc::CTavroDoc() = default;

CTavroDoc::~CTavroDoc() = default;

bool CTavroDoc::OnNewDocument()
{
    NotePanesCleared();
    for (auto& psz : m_apszCaption)
        psz = nullptr;
    DeleteContents();
    m_strPathName.clear();
    // The size and the pixel buffer of the last picture stay, as the commands rely on them.
    return true;
}

bool CTavroDoc::OnOpenDocument(const QString& strPath)
{
    // The file is opened read-only, and only ever read.
    QFile file(strPath);
    if (const QString strWhy = OpenForReading(file); !strWhy.isEmpty()) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgCannotOpen).arg(strPath, strWhy));
        return false;
    }
    if (!LoadFrom(file, strPath))
        return false;
    m_strPathName = strPath;
    return true;
}

bool CTavroDoc::OnOpenStream(QIODevice& dev, const QString& strName)
{
    if (!LoadFrom(dev, strName))
        return false;
    m_strPathName.clear();
    return true;
}

bool CTavroDoc::LoadFrom(QIODevice& dev, const QString& strName)
{
    // The picture is decoded beside the document's own and takes its place only once all of
    // it is there: whatever goes wrong, the picture, the results and the captions the user
    // had stay as they were.
    CPaneBitmap bmpNew;
    switch (LoadPicture(dev, m_budget, bmpNew)) {
    case EPictureLoadResult::Ok:
        break;
    case EPictureLoadResult::NotAPicture:
        TavroMessageBox(QString::fromUtf8(kMsgNotDib).arg(strName));
        return false;
    case EPictureLoadResult::TooLarge:
        // Refused before any pixel memory was spent on it.
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    case EPictureLoadResult::Unreadable: {
        QString strMessage = QCoreApplication::translate("Tavro", FindResString(IDS_PICTURE_UNREADABLE)).arg(strName);
        // The library's own words say what is wrong with the file.
        if (const QString strNote = LibraryNoteOfLastLoad(); !strNote.isEmpty())
            strMessage = QCoreApplication::translate("Tavro", kMsgWithLibraryNote).arg(strMessage, strNote);
        TavroMessageBox(strMessage);
        return false;
    }
    }
    return AdoptSourceBitmap(bmpNew);
}

bool CTavroDoc::OnOpenImage(const QImage& img)
{
    CPaneBitmap bmpNew;
    if (!ImageToPaneBitmap(img, bmpNew)) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    if (!AdoptSourceBitmap(bmpNew))
        return false;
    m_strPathName.clear();
    return true;
}

// bmpNew holds a newly loaded picture: make its three result panes and its pixel buffer, and
// only when all of them exist let them replace the document's. On failure nothing of the
// document has changed.
bool CTavroDoc::AdoptSourceBitmap(CPaneBitmap& bmpNew)
{
    const int nWidth = bmpNew.Width(), nHeight = bmpNew.Height();
    CPaneBitmap aNewPanes[3];
    for (CPaneBitmap& bmp : aNewPanes) {
        if (!bmp.Create(nWidth, nHeight)) {
            TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
            return false;
        }
    }
    const std::size_t nPixels = std::size_t(nWidth) * std::size_t(nHeight);
    CPixelBlock pPixels = AllocatePixels(nPixels);
    if (!pPixels) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    // Both are column-major, so the buffer is a plain copy of the loaded bitmap.
    std::memcpy(pPixels.get(), bmpNew.Bits(), nPixels * sizeof(COLORREF));
    // The buffer can be shared with a replay; the few bytes that count its owners come first.
    std::shared_ptr<COLORREF[]> pShared;
    try {
        pShared = std::move(pPixels);
    } catch (const std::bad_alloc&) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }

    m_bmpSource.Swap(bmpNew);
    m_bmpPane1.Swap(aNewPanes[0]);
    m_bmpPane2.Swap(aNewPanes[1]);
    m_bmpPane3.Swap(aNewPanes[2]);
    m_pPixels = std::move(pShared);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_apszCaption[0] = kCaptionSource;
    m_apszCaption[1] = m_apszCaption[2] = m_apszCaption[3] = nullptr;
    NotePanesCleared();
    return true;
}

bool CTavroDoc::MakeReplayCopyOf(const CTavroDoc& doc, unsigned nPaneMask, COLORREF cBlank)
{
    DeleteContents();
    for (auto& p : m_apStagingColumn)
        p.reset();
    for (auto& psz : m_apszCaption)
        psz = nullptr;
    NotePanesCleared();
    m_lastCommand = {};
    m_strPathName.clear();
    m_pPixels = doc.m_pPixels;
    m_nWidth = doc.m_nWidth;
    m_nHeight = doc.m_nHeight;
    m_bReplayCopy = true;
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if ((nPaneMask & (1u << nPane)) == 0)
            continue;
        m_apStagingColumn[nPane].reset(new (std::nothrow) COLORREF[std::size_t(m_nHeight) + 1]);
        if (!m_apStagingColumn[nPane] || !m_apBitmap[nPane]->Create(m_nWidth, m_nHeight)) {
            DeleteContents();
            for (auto& p : m_apStagingColumn)
                p.reset();
            m_pPixels.reset();
            return false;
        }
        std::fill_n(m_apBitmap[nPane]->Bits(), std::size_t(m_nWidth) * std::size_t(m_nHeight), cBlank);
    }
    return true;
}

void CTavroDoc::ReleaseAllButPane(int nPane, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    if (CPaneBitmap* pBmp = GetPaneBitmap(nPane))
        bmpOut.Swap(*pBmp);
    DeleteContents();
    ReleaseSourcePixels();
}

void CTavroDoc::NotePanesCleared()
{
    NoteContentChanged();
    for (CCommandCall& call : m_aPaneCommand)
        call = {};
}

void CTavroDoc::DeleteContents()
{
    m_bmpSource.DeleteObject();
    m_bmpPane1.DeleteObject();
    m_bmpPane2.DeleteObject();
    m_bmpPane3.DeleteObject();
}

bool CTavroDoc::CopyPicture(const CTavroDoc& other)
{
    DeleteContents();
    m_pPixels.reset();
    m_nWidth = m_nHeight = 0;
    const std::size_t nPixels = std::size_t(other.SourceWidth()) * std::size_t(other.SourceHeight());
    if (other.m_pPixels) {
        m_pPixels = AllocatePixels(nPixels);
        if (!m_pPixels)
            return false;
        std::memcpy(m_pPixels.get(), other.m_pPixels.get(), nPixels * sizeof(COLORREF));
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
    }
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if (!m_apBitmap[nPane]->CopyFrom(*other.m_apBitmap[nPane])) {
            DeleteContents();
            m_pPixels.reset();
            m_nWidth = m_nHeight = 0;
            return false;
        }
    }
    NoteContentChanged();
    return true;
}

CPaneBitmap* CTavroDoc::GetPaneBitmap(int nPane)
{
    return const_cast<CPaneBitmap*>(std::as_const(*this).GetPaneBitmap(nPane));
}

const CPaneBitmap* CTavroDoc::GetPaneBitmap(int nPane) const
{
    if (nPane == 0)
        return m_bmpSource.HasBits() ? &m_bmpSource : nullptr;
    if (nPane >= 1 && nPane <= 3)
        return m_apBitmap[nPane];
    return nullptr;
}

void CTavroDoc::SetEchoTarget(CEchoTarget* pTarget)
{
    m_pEchoTarget = pTarget;
    m_nEchoInterval = pTarget ? std::max(1, pTarget->EchoInterval()) : 1;
    m_nEchoCountdown = m_nEchoInterval;
}

void CTavroDoc::EchoSample(int nPane, int x, int y, COLORREF c)
{
    m_nEchoCountdown = m_nEchoInterval;
    m_pEchoTarget->EchoPixel(nPane, PaneOriginX(nPane) + x, PaneOriginY(nPane) + y, c);
}

void CTavroDoc::EchoRun(int nPane, int x, int y0, int n)
{
    if (m_bReplayCopy) {
        // The column was written into the staging column: each pixel reaches the pane just
        // before its echo, so whoever looks at the pane at an echo sees the writes up to it.
        const COLORREF* pStaged = PaneColumn(nPane, x);
        COLORREF* pStore = StoreColumn(nPane, x);
        for (int y = y0; y < y0 + n; ++y) {
            pStore[y] = pStaged[y];
            if (--m_nEchoCountdown <= 0)
                EchoSample(nPane, x, y, pStaged[y]);
        }
        return;
    }
    // The writes of the run that SetColor would have reported: every m_nEchoInterval-th, the
    // first of them where the countdown runs out.
    const COLORREF* pColumn = PaneColumn(nPane, x);
    int i = m_nEchoCountdown - 1;
    for (; i < n; i += m_nEchoInterval)
        EchoSample(nPane, x, y0 + i, pColumn[y0 + i]);
    m_nEchoCountdown = i - n + 1;
}

void CTavroDoc::EchoedRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
{
    // Each echoed pixel, and everything above it in the run, is stored before its echo goes
    // out, so a window that draws a frame from the pane at that moment sees what single writes
    // would have left.
    COLORREF* pDst = StoreColumn(nPane, x) + y;
    int nDone = 0;
    while (nCount - nDone >= m_nEchoCountdown) {
        const int nEcho = nDone + int(m_nEchoCountdown) - 1;
        std::copy(pColors + nDone, pColors + nEcho + 1, pDst + nDone);
        EchoSample(nPane, x, y + nEcho, pColors[nEcho]);
        nDone = nEcho + 1;
    }
    std::copy(pColors + nDone, pColors + nCount, pDst + nDone);
    m_nEchoCountdown -= nCount - nDone;
}

void CTavroDoc::InvalidateEchoTarget()
{
    if (m_pEchoTarget)
        m_pEchoTarget->InvalidateAll();
}
