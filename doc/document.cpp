// CTavroDoc: construction, New, Open, release of the panes, and the echo target.
#include "doc/image_document.h"
#include "doc/memory_message.h"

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
const char* const kMsgCannotOpen = QT_TRANSLATE_NOOP("Tavro", "无法打开文件 %1：%2");
const char* const kMsgWithLibraryNote = QT_TRANSLATE_NOOP("Tavro", "%1（%2）");
} // namespace

CTavroDoc::CTavroDoc() : m_nStepThreads(StepThreads())
{
    BindOutput();
}

CTavroDoc::~CTavroDoc() = default;

bool CTavroDoc::OnNewDocument()
{
    NotePanesCleared();
    for (auto& psz : m_apszCaption)
        psz = nullptr;
    DeleteContents();
    m_strPathName.clear();
    ClearHistory();
    m_bDerived = false;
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
    ClearHistory();
    m_bDerived = false;
    return true;
}

bool CTavroDoc::OnOpenStream(QIODevice& dev, const QString& strName)
{
    if (!LoadFrom(dev, strName))
        return false;
    m_strPathName.clear();
    ClearHistory();
    m_bDerived = false;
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
    ClearHistory();
    m_bDerived = false;
    return true;
}

// bmpNew holds a newly loaded picture: make its three result panes and its pixel buffer, and
// only when all of them exist let them replace the document's. On failure nothing of the
// document has changed.
bool CTavroDoc::AdoptSourceBitmap(CPaneBitmap& bmpNew, CPaneBitmap* apOld)
{
    const int nWidth = bmpNew.Width(), nHeight = bmpNew.Height();
    CPaneBitmap aNewPanes[3];
    for (CPaneBitmap& bmp : aNewPanes) {
        if (!bmp.Create(nWidth, nHeight)) {
            TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
            return false;
        }
    }
    // The pixel buffer and pane 0 start as one block (a replay and the history may share it
    // too): the first write to either gives pane 0 a copy of its own (CPaneOutput).
    std::shared_ptr<COLORREF[]> pShared;
    try {
        pShared = bmpNew.ShareBits();
    } catch (const std::bad_alloc&) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }

    m_bmpSource.Swap(bmpNew);
    m_bmpPane1.Swap(aNewPanes[0]);
    m_bmpPane2.Swap(aNewPanes[1]);
    m_bmpPane3.Swap(aNewPanes[2]);
    m_pPixels = std::move(pShared);
    m_bReplayCopy = false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    BindOutput();
    m_apszCaption[0] = kCaptionSource;
    m_apszCaption[1] = m_apszCaption[2] = m_apszCaption[3] = nullptr;
    NotePanesCleared();
    if (apOld) {
        apOld[0].Swap(bmpNew);
        for (int p = 1; p < 4; ++p)
            apOld[p].Swap(aNewPanes[p - 1]);
    }
    return true;
}

bool CTavroDoc::MakeReplayCopyOf(const CTavroDoc& doc, unsigned nPaneMask, COLORREF cBlank)
{
    DeleteContents();
    for (auto& psz : m_apszCaption)
        psz = nullptr;
    NotePanesCleared();
    m_lastCommand = {};
    m_strPathName.clear();
    m_pPixels = doc.m_pPixels;
    m_nWidth = doc.m_nWidth;
    m_nHeight = doc.m_nHeight;
    m_bReplayCopy = true;
    BindOutput();
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if ((nPaneMask & (1u << nPane)) == 0)
            continue;
        if (!m_apBitmap[nPane]->Create(m_nWidth, m_nHeight)) {
            DeleteContents();
            m_pPixels.reset();
            BindOutput();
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

void CTavroDoc::ReleaseSourcePixels()
{
    m_pPixels.reset();
    BindOutput();
}

void CTavroDoc::BindOutput()
{
    m_output.BindPanes(m_apBitmap, m_nWidth, m_nHeight);
    m_output.AllowSourceWrites(m_bReplayCopy ? nullptr : m_pPixels.get());
}

void CTavroDoc::NotePanesCleared()
{
    NoteContentChanged();
    for (CCommandCall& call : m_aPaneCommand)
        call = {};
    // A new picture (or none): no command has run on it yet.
    m_commandsSinceOpen.clear();
    ++m_nPictureSerial;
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
    m_bReplayCopy = false;
    BindOutput();
    const std::size_t nPixels = std::size_t(other.SourceWidth()) * std::size_t(other.SourceHeight());
    if (other.m_pPixels) {
        m_pPixels = AllocatePixels(nPixels);
        if (!m_pPixels)
            return false;
        std::memcpy(m_pPixels.get(), other.m_pPixels.get(), nPixels * sizeof(COLORREF));
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        BindOutput();
    }
    for (int nPane = 1; nPane <= 3; ++nPane) {
        if (!m_apBitmap[nPane]->CopyFrom(*other.m_apBitmap[nPane])) {
            DeleteContents();
            m_pPixels.reset();
            m_nWidth = m_nHeight = 0;
            BindOutput();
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

void CTavroDoc::InvalidateEchoTarget()
{
    if (CEchoTarget* pTarget = m_output.EchoTarget())
        pTarget->InvalidateAll();
}
