// CTavroDoc: construction, New, Open, release of the panes, and the echo target.
#include "doc/image_document.h"

#include "platform/bmp_loader.h"
#include "platform/file_access.h"
#include "platform/message_box.h"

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
        // Nothing is released: the previous picture, buffer and captions stay.
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgCannotOpen).arg(strPath, strWhy));
        return false;
    }
    BeginLoad();
    switch (LoadBmp(file, m_budget, m_bmpSource)) {
    case EBmpLoadResult::Ok:
        break;
    case EBmpLoadResult::NotABitmap:
        TavroMessageBox(QString::fromUtf8(kMsgNotDib).arg(strPath));
        return false;
    case EBmpLoadResult::TooLarge:
        // Refused before any pixel memory was spent on it: nothing of it is kept, and the old
        // buffer goes too, as it would on a failed allocation.
        m_pPixels.reset();
        m_nWidth = m_nHeight = 0;
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }

    if (!AdoptSourceBitmap())
        return false;
    m_strPathName = strPath;
    return true;
}

bool CTavroDoc::OnOpenImage(const QImage& img)
{
    BeginLoad();
    if (!ImageToPaneBitmap(img, m_bmpSource)) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    m_strPathName.clear();
    return AdoptSourceBitmap();
}

// The old picture's panes go, and only pane 0 keeps a caption, whatever the load then does.
void CTavroDoc::BeginLoad()
{
    NotePanesCleared();
    DeleteContents();
    m_apszCaption[0] = kCaptionSource;
    m_apszCaption[1] = m_apszCaption[2] = m_apszCaption[3] = nullptr;
}

// The loaded picture is in m_bmpSource: size the document, create the three result panes and
// fill the pixel buffer.
bool CTavroDoc::AdoptSourceBitmap()
{
    m_nWidth = m_bmpSource.Width();
    m_nHeight = m_bmpSource.Height();
    for (CPaneBitmap* pBmp : {&m_bmpPane1, &m_bmpPane2, &m_bmpPane3}) {
        if (!pBmp->Create(m_nWidth, m_nHeight)) {
            m_pPixels.reset();
            TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
            return false;
        }
    }

    m_pPixels.reset();  // the old buffer goes first, so that the two never coexist
    const std::size_t nPixels = std::size_t(m_nWidth) * std::size_t(m_nHeight);
    m_pPixels.reset(new (std::nothrow) COLORREF[std::max<std::size_t>(nPixels, 1)]);
    if (!m_pPixels) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    // Both are column-major, so the buffer is a plain copy of the loaded bitmap.
    std::memcpy(m_pPixels.get(), m_bmpSource.Bits(), nPixels * sizeof(COLORREF));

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

void CTavroDoc::DeleteContents()
{
    m_bmpSource.DeleteObject();
    m_bmpPane1.DeleteObject();
    m_bmpPane2.DeleteObject();
    m_bmpPane3.DeleteObject();
}

void CTavroDoc::NotePanesCleared()
{
    NoteContentChanged();
    for (CCommandCall& call : m_aPaneCommand)
        call = {};
}

bool CTavroDoc::CopyPicture(const CTavroDoc& other)
{
    DeleteContents();
    m_pPixels.reset();
    m_nWidth = m_nHeight = 0;
    const std::size_t nPixels = std::size_t(other.SourceWidth()) * std::size_t(other.SourceHeight());
    if (other.m_pPixels) {
        m_pPixels.reset(new (std::nothrow) COLORREF[std::max<std::size_t>(nPixels, 1)]);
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
    COLORREF* pDst = PaneColumn(nPane, x) + y;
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
