#include "platform/bmp_column_sink.h"

#include "platform/pixel_transpose.h"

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
    // Stored rows run down the picture in a top-down file and up it otherwise: the band's rows
    // are then taken from its last one back, so that each column gets one run down the picture.
    const std::ptrdiff_t nWidth = std::ptrdiff_t(m_nWidth);
    if (m_bTopDown)
        RowsToColumns(m_pBand.get(), nWidth, nRows, int(m_nWidth), m_pOut + PictureRow(m_nFirst), m_nHeight);
    else
        RowsToColumns(m_pBand.get() + std::ptrdiff_t(nRows - 1) * nWidth, -nWidth, nRows, int(m_nWidth),
                      m_pOut + PictureRow(m_nFirst + nRows - 1), m_nHeight);
}
