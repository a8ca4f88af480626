// The document's history of pictures: undo and redo of commands, of a result made the picture
// and of a paste. Memory decides how far back it reaches: a record takes the pixels its step
// overwrites, and a step whose copy cannot be had is not kept (nor, since undo goes step by
// step, anything before it).
#include "doc/image_document.h"
#include "doc/memory_message.h"

#include "platform/message_box.h"
#include "platform/picture_loader.h"
#include "res/translate_mark.h"

#include <QCoreApplication>

#include <bit>
#include <cstring>
#include <new>

namespace {
const char* const kNoteNotKept = QT_TRANSLATE_NOOP("Tavro", "内存不足：这一步无法撤消");
// How many steps the history keeps at most; fewer when memory is short.
constexpr std::size_t kHistorySteps = 16;
} // namespace

void CTavroDoc::EnableHistory(bool bEnable)
{
    m_bHistory = bEnable;
    if (!bEnable) {
        m_undo.clear();
        m_redo.clear();
    }
}

QString CTavroDoc::TakeHistoryNote()
{
    QString str;
    str.swap(m_strHistoryNote);
    return str;
}

void CTavroDoc::PushUndo(std::unique_ptr<CHistoryStep> pStep)
{
    m_redo.clear();
    m_undo.push_back(std::move(pStep));
    if (m_undo.size() > kHistorySteps)
        m_undo.erase(m_undo.begin());
}

void CTavroDoc::KeepSmallState(CHistoryStep& step) const
{
    for (int p = 0; p < 4; ++p) {
        step.abOwnText[p] = m_apszCaption[p] && m_apszCaption[p] == m_abCaption[p].constData();
        step.apszCaption[p] = step.abOwnText[p] ? nullptr : m_apszCaption[p];
        step.abCaption[p] = m_abCaption[p];
        step.aCaptionForm[p] = m_aCaptionForm[p];
        step.aPaneCommand[p] = m_aPaneCommand[p];
    }
    step.strPath = m_strPathName;
    step.bDerived = m_bDerived;
}

void CTavroDoc::RecordBeforeChange(unsigned nPaneMask, bool bPixels)
{
    if (!m_bHistory)
        return;
    const qint64 nPixels = qint64(SourceWidth()) * qint64(SourceHeight());
    const int nBytesPerPixel = int(sizeof(COLORREF)) * (std::popcount(nPaneMask) + (bPixels ? 1 : 0));
    for (;;) {
        auto pStep = std::unique_ptr<CHistoryStep>(new (std::nothrow) CHistoryStep);
        bool bKept = pStep && FitsMemoryBudget(nPixels, m_budget, nBytesPerPixel);
        if (bKept) {
            KeepSmallState(*pStep);
            pStep->nPaneMask = nPaneMask;
            for (int p = 0; p < 4 && bKept; ++p)
                if (nPaneMask & (1u << p))
                    bKept = pStep->abmp[p].CopyFrom(*m_apBitmap[p]);
            if (bKept && bPixels) {
                pStep->bPixels = true;
                pStep->nWidth = m_nWidth;
                pStep->nHeight = m_nHeight;
                if (m_pPixels) {
                    CPixelBlock pCopy = AllocatePixels(std::size_t(nPixels));
                    bKept = bool(pCopy);
                    if (bKept) {
                        std::memcpy(pCopy.get(), m_pPixels.get(), std::size_t(nPixels) * sizeof(COLORREF));
                        try {
                            pStep->pPixels = std::move(pCopy);
                        } catch (const std::bad_alloc&) {
                            bKept = false;
                        }
                    }
                }
            }
        }
        if (bKept) {
            PushUndo(std::move(pStep));
            return;
        }
        // The oldest steps make room for the newest, as long as there are any.
        pStep.reset();
        if (m_undo.empty())
            break;
        m_undo.erase(m_undo.begin());
    }
    ClearHistory();
    m_strHistoryNote = QCoreApplication::translate("Tavro", kNoteNotKept);
}

bool CTavroDoc::ReplacePicture(CPaneBitmap& bmpNew)
{
    const qint64 nPixels = qint64(bmpNew.Width()) * qint64(bmpNew.Height());
    // What the history holds is given back before a new picture is refused for want of memory.
    while (!m_undo.empty() && !FitsMemoryBudget(nPixels, m_budget))
        m_undo.erase(m_undo.begin());

    auto pStep = m_bHistory ? std::unique_ptr<CHistoryStep>(new (std::nothrow) CHistoryStep) : nullptr;
    if (pStep) {
        KeepSmallState(*pStep);
        pStep->nPaneMask = 0xF;
        pStep->bPixels = true;
        pStep->pPixels = m_pPixels;
        pStep->nWidth = m_nWidth;
        pStep->nHeight = m_nHeight;
    }
    CPaneBitmap aOld[4];
    if (!AdoptSourceBitmap(bmpNew, aOld))
        return false;
    if (pStep) {
        for (int p = 0; p < 4; ++p)
            pStep->abmp[p].Swap(aOld[p]);
        PushUndo(std::move(pStep));
    } else if (m_bHistory) {
        ClearHistory();
        m_strHistoryNote = QCoreApplication::translate("Tavro", kNoteNotKept);
    }
    InvalidateEchoTarget();
    return true;
}

bool CTavroDoc::UsePaneAsPicture(int nPane)
{
    if (nPane < 1 || nPane > 3 || !m_apBitmap[nPane]->HasBits())
        return false;
    CPaneBitmap bmpNew;
    if (!bmpNew.CopyFrom(*m_apBitmap[nPane])) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    // The picture is made from the one opened, not opened anew: the commands run on it so far
    // stay, and a report of this session makes the same picture before the commands that follow.
    QList<CCommandCall> commands = m_commandsSinceOpen;
    const quint64 nPictureSerial = m_nPictureSerial;
    if (!ReplacePicture(bmpNew))
        return false;
    m_bDerived = true;  // the path stays: the picture was made from that file
    commands.append(CCommandCall{UINT(ID_EDIT_USE_PANE1 + nPane - 1), {}});
    m_commandsSinceOpen = std::move(commands);
    m_nPictureSerial = nPictureSerial;
    return true;
}

bool CTavroDoc::PastePicture(const QImage& img)
{
    const qint64 nPixels = qint64(img.width()) * qint64(img.height());
    CPaneBitmap bmpNew;
    if (img.isNull() || nPixels > m_budget.nMaxPixels || !FitsMemoryBudget(nPixels, m_budget) ||
        !DecodedImageToPaneBitmap(img, bmpNew)) {
        TavroMessageBox(QCoreApplication::translate("Tavro", kMsgNoMemory));
        return false;
    }
    if (!ReplacePicture(bmpNew))
        return false;
    m_strPathName.clear();
    m_bDerived = true;
    return true;
}

void CTavroDoc::SwapWithStep(CHistoryStep& step)
{
    for (int p = 0; p < 4; ++p)
        if (step.nPaneMask & (1u << p))
            m_apBitmap[p]->Swap(step.abmp[p]);
    if (step.bPixels) {
        std::swap(m_pPixels, step.pPixels);
        std::swap(m_nWidth, step.nWidth);
        std::swap(m_nHeight, step.nHeight);
        BindOutput();
    }
    for (int p = 0; p < 4; ++p) {
        const bool bOwnNow = m_apszCaption[p] && m_apszCaption[p] == m_abCaption[p].constData();
        const char* pszNow = bOwnNow ? nullptr : m_apszCaption[p];
        m_abCaption[p].swap(step.abCaption[p]);
        m_apszCaption[p] = step.abOwnText[p] ? m_abCaption[p].constData() : step.apszCaption[p];
        step.apszCaption[p] = pszNow;
        step.abOwnText[p] = bOwnNow;
        std::swap(m_aCaptionForm[p], step.aCaptionForm[p]);
        std::swap(m_aPaneCommand[p], step.aPaneCommand[p]);
    }
    m_strPathName.swap(step.strPath);
    std::swap(m_bDerived, step.bDerived);
    NoteContentChanged();
}

bool CTavroDoc::Undo()
{
    if (m_undo.empty())
        return false;
    std::unique_ptr<CHistoryStep> pStep = std::move(m_undo.back());
    m_undo.pop_back();
    SwapWithStep(*pStep);
    m_redo.push_back(std::move(pStep));
    InvalidateEchoTarget();
    return true;
}

bool CTavroDoc::Redo()
{
    if (m_redo.empty())
        return false;
    std::unique_ptr<CHistoryStep> pStep = std::move(m_redo.back());
    m_redo.pop_back();
    SwapWithStep(*pStep);
    m_undo.push_back(std::move(pStep));
    InvalidateEchoTarget();
    return true;
}
