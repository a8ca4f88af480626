// Whole-column access to the panes, and the echo of a column's writes in one call.
#include "doc/image_document.h"

#include <algorithm>

const COLORREF* CTavroDoc::ReadColumn(int nPane, int x) const
{
    if (nPane == 0)
        return m_pPixels.get() + std::size_t(x) * std::size_t(m_nHeight);
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        return m_apBitmap[nPane]->Column(x);
    if (m_aZeroColumn.size() != std::size_t(m_nHeight))
        m_aZeroColumn.assign(std::size_t(m_nHeight), 0);
    return m_aZeroColumn.data();
}

COLORREF* CTavroDoc::WriteColumn(int nPane, int x)
{
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        return m_apBitmap[nPane]->Column(x);
    // Nothing to write into (after File > New, or no such pane): the writes still echo, as
    // SetColor's do, so they need somewhere to stay until then.
    std::vector<COLORREF>& column = m_aScratchColumn[unsigned(nPane) < 4u ? nPane : 4];
    column.resize(std::size_t(m_nHeight));
    return column.data();
}

void CTavroDoc::EchoColumnWrites(int x, int yFirst, int nRows, std::initializer_list<int> panes)
{
    if (!m_pMainWnd || nRows <= 0 || panes.size() == 0)
        return;
    // SetColor echoes the write that brings the countdown to zero and restarts it; here the
    // writes are numbered 1 .. nWrites in the order they stand for, and only those are visited.
    const qint64 nPanes = qint64(panes.size());
    const qint64 nWrites = qint64(nRows) * nPanes;
    qint64 nDone = 0;
    while (nDone < nWrites && nWrites - nDone >= m_nEchoCountdown) {
        nDone += std::max(1, m_nEchoCountdown);
        const qint64 nIndex = nDone - 1;
        const int nPane = panes.begin()[nIndex % nPanes];
        const int y = yFirst + int(nIndex / nPanes);
        EchoSample(nPane, x, y, WriteColumn(nPane, x)[y]);
    }
    m_nEchoCountdown -= int(nWrites - nDone);
}
