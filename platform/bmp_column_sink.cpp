#include "platform/bmp_column_sink.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::size_t kBandBytes = 1024 * 1024;
// More rows gain nothing once a column run fills a cache line or two.
constexpr std::size_t kMaxBandRows = 32;
} // namespace

CColumnSink::CColumnSink(COLORREF* pOut, int nWidth, int nHeight, bool bTopDown, bool bClear)
    : m_pOut(pOut), m_nWidth(std::size_t(nWidth)), m_nHeight(std::size_t(nHeight)), m_bTopDown(bTopDown),
      m_bClear(bClear)
{
    const std::size_t nRows = std::min({kMaxBandRows, m_nHeight, kBandBytes / (m_nWidth * sizeof(COLORREF))});
    if (nRows >= 2) {
        m_pBand.reset(new (std::nothrow) COLORREF[nRows * m_nWidth]);
        // Without the band the rows go straight into the columns, only more slowly.
        m_nBandRows = m_pBand ? int(nRows) : 0;
    }
}

COLORREF* CColumnSink::Row(int nRow)
{
    if (!m_pBand)
        return m_pOut + PictureRow(nRow);
    if (!m_bHolding || qint64(nRow) >= qint64(m_nFirst) + m_nBandRows) {
        if (m_bHolding)
            WriteBand();
        m_nFirst = nRow;
        m_bHolding = true;
        if (m_bClear)
            std::fill_n(m_pBand.get(), std::size_t(m_nBandRows) * m_nWidth, COLORREF(0));
    }
    return m_pBand.get() + std::size_t(nRow - m_nFirst) * m_nWidth;
}

void CColumnSink::Finish()
{
    if (m_bHolding)
        WriteBand();
    m_bHolding = false;
}

void CColumnSink::WriteBand()
{
    const int nRows = int(std::min<std::size_t>(std::size_t(m_nBandRows), m_nHeight - std::size_t(m_nFirst)));
    // Stored rows run down the picture in a top-down file and up it otherwise.
    const std::ptrdiff_t nDown = m_bTopDown ? 1 : -1;
    COLORREF* pColumn = m_pOut + PictureRow(m_nFirst);
    for (std::size_t x = 0; x < m_nWidth; ++x, pColumn += m_nHeight) {
        const COLORREF* pSrc = m_pBand.get() + x;
        COLORREF* pDst = pColumn;
        for (int r = 0; r < nRows; ++r, pSrc += m_nWidth, pDst += nDown)
            *pDst = *pSrc;
    }
}
