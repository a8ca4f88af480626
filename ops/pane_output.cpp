#include "ops/pane_output.h"

#include <new>

void CPaneOutput::BindPanes(CPaneBitmap* const* apBitmap, int nWidth, int nHeight)
{
    for (int n = 0; n < 4; ++n)
        m_apBitmap[n] = apBitmap[n] ? apBitmap[n] : EmptyPaneBitmap();
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

void CPaneOutput::SetWatched(bool bWatched, int nInterval)
{
    m_bWatched = bWatched;
    m_nEchoInterval = bWatched ? std::max(1, nInterval) : 1;
    m_nEchoCountdown = m_nEchoInterval;
}

void CPaneOutput::OwnPane(int nPane)
{
    if (!m_apBitmap[nPane]->MakeOwn())
        throw std::bad_alloc();
}

void CPaneOutput::SetUnownedPixel(int nPane, int x, int y, COLORREF c)
{
    if (unsigned(nPane) >= 4u || !m_apBitmap[nPane]->IsShared())
        return;
    OwnPane(nPane);
    m_apBitmap[nPane]->SetPixel(x, y, c);
}

COLORREF* CPaneOutput::UnownedColumn(int nPane, int x)
{
    if (unsigned(nPane) >= 4u || !m_apBitmap[nPane]->IsShared())
        return ScratchColumn(nPane);
    OwnPane(nPane);
    return m_apBitmap[nPane]->Column(x);
}

COLORREF* CPaneOutput::ScratchColumn(int nPane)
{
    if (m_nScratchHeight != m_nHeight) {
        for (auto& p : m_apScratchColumn)
            p.reset();
        m_nScratchHeight = m_nHeight;
    }
    std::unique_ptr<COLORREF[]>& pScratch = m_apScratchColumn[unsigned(nPane) < 4u ? nPane : 4];
    if (!pScratch)
        pScratch.reset(new COLORREF[std::size_t(m_nHeight) + 1]);
    return pScratch.get();
}

void CPaneOutput::EchoRun(int nPane, int x, int y0, int n)
{
    // The writes of the run that SetColor would have reported: every m_nEchoInterval-th, the
    // first of them where the countdown runs out.
    const COLORREF* pColumn = PaneColumn(nPane, x);
    int i = m_nEchoCountdown - 1;
    for (; i < n; i += m_nEchoInterval)
        EchoSample(nPane, x, y0 + i, pColumn[y0 + i]);
    m_nEchoCountdown = i - n + 1;
}

void CPaneOutput::EchoedRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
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
