// The votes use the C library's cos and sin of j * one degree, each product and the sum rounded
// to double on its own, so the cell a pixel votes for is the same wherever it is worked out: in
// the voting, in the drawing of the chosen lines and in the explanation.
#include "ops/hough.h"

#include <algorithm>
#include <cmath>

namespace {
// floor(t) for the distances here, which are far inside int's range: the truncation, one lower
// for a negative t with a fraction. Same value as std::floor, without its call.
inline int FloorToInt(double t)
{
    const int n = int(t);
    return double(n) > t ? n - 1 : n;
}

inline int VotedIndex(double dX, double dY, double dCos, double dSin, int nMaxDistance)
{
    return FloorToInt((dX * dCos + dY * dSin) + 0.5) + nMaxDistance;
}
} // namespace

int CHoughAccumulator::MaxDistance(int nWidth, int nHeight)
{
    const double dx = double(nWidth - 1), dy = double(nHeight - 1);
    return int(std::ceil(std::sqrt(dx * dx + dy * dy)));
}

std::int64_t CHoughAccumulator::ScratchBytes(int nWidth, int nHeight)
{
    return std::int64_t(kAngles) * (2 * std::int64_t(MaxDistance(nWidth, nHeight)) + 1) * 4;
}

int CHoughAccumulator::DistanceIndex(int x, int y, int j, int nMaxDistance)
{
    const double dTheta = Angle(j);
    return VotedIndex(double(x), double(y), std::cos(dTheta), std::sin(dTheta), nMaxDistance);
}

void CHoughAccumulator::Vote(const COLORREF* pEdgePane, int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nMaxDistance = MaxDistance(nWidth, nHeight);
    const std::size_t nRows = std::size_t(DistanceCount());
    m_anVotes.assign(std::size_t(kAngles) * nRows, 0);
    for (int j = 0; j < kAngles; ++j) {
        m_adCos[j] = std::cos(Angle(j));
        m_adSin[j] = std::sin(Angle(j));
    }

    // The 180 distances of a pixel are worked out side by side (the compiler vectorises that
    // loop), then counted.
    double adXCos[kAngles];
    int anIndex[kAngles];
    std::int32_t* const pVotes = m_anVotes.data() + m_nMaxDistance;
    for (int x = 1; x + 1 < nWidth; ++x) {
        const COLORREF* pColumn = pEdgePane + std::size_t(x) * std::size_t(nHeight);
        for (int j = 0; j < kAngles; ++j)
            adXCos[j] = double(x) * m_adCos[j];
        for (int y = 1; y + 1 < nHeight; ++y) {
            if (pColumn[y] != GrayColor(0))
                continue;
            const double dY = double(y);
            for (int j = 0; j < kAngles; ++j)
                anIndex[j] = FloorToInt((adXCos[j] + dY * m_adSin[j]) + 0.5);
            for (int j = 0; j < kAngles; ++j)
                ++pVotes[std::ptrdiff_t(j) * std::ptrdiff_t(nRows) + anIndex[j]];
        }
    }
    m_nMaxVotes = 0;
    for (std::int32_t n : m_anVotes)
        m_nMaxVotes = std::max(m_nMaxVotes, int(n));
}

bool CHoughAccumulator::IsPeak(int j, int r) const
{
    const int nVotes = Votes(j, r);
    if (nVotes <= 0)
        return false;
    const int j0 = std::max(0, j - kPeakReach), j1 = std::min(kAngles - 1, j + kPeakReach);
    const int r0 = std::max(0, r - kPeakReach), r1 = std::min(DistanceCount() - 1, r + kPeakReach);
    for (int jj = j0; jj <= j1; ++jj)
        for (int rr = r0; rr <= r1; ++rr)
            if (Votes(jj, rr) > nVotes)
                return false;
    return true;
}

std::vector<CHoughLine> CHoughAccumulator::StrongestLines(int nCount) const
{
    // The cells are visited in order of j, then r, so a peak goes after those with as many
    // votes already kept; once nCount are kept, a cell with no more votes than the last can
    // no longer get in and need not be tested as a peak.
    std::vector<CHoughLine> best;
    if (m_nMaxVotes == 0 || nCount <= 0)
        return best;
    const std::size_t nKeep = std::size_t(nCount);
    for (int j = 0; j < kAngles; ++j) {
        for (int r = 0; r < DistanceCount(); ++r) {
            const int nVotes = Votes(j, r);
            if (nVotes <= 0 || (best.size() == nKeep && nVotes <= best.back().nVotes) || !IsPeak(j, r))
                continue;
            const auto it = std::upper_bound(best.begin(), best.end(), nVotes,
                                             [](int n, const CHoughLine& line) { return n > line.nVotes; });
            best.insert(it, CHoughLine{j, r, nVotes});
            if (best.size() > nKeep)
                best.pop_back();
        }
    }
    return best;
}

int CHoughAccumulator::AccumulatorLevel(int nVotes, int nMaxVotes)
{
    if (nMaxVotes == 0)
        return 255;
    return 255 - int(std::int64_t(255) * nVotes / nMaxVotes);
}

void CHoughAccumulator::AccumulatorColumn(int x, COLORREF* pOut)
{
    const int j = CellAngle(x);
    if (j != m_nCachedAngle) {
        m_acCachedColumn.resize(static_cast<std::size_t>(m_nHeight));
        for (int y = 0; y < m_nHeight; ++y)
            m_acCachedColumn[std::size_t(y)] = GrayColor(AccumulatorLevel(Votes(j, CellDistance(y)), m_nMaxVotes));
        m_nCachedAngle = j;
    }
    std::copy(m_acCachedColumn.begin(), m_acCachedColumn.end(), pOut);
}

const CHoughLine* HoughLineAt(int x, int y, int nWidth, int nHeight, const std::vector<CHoughLine>& lines)
{
    const int nMaxDistance = CHoughAccumulator::MaxDistance(nWidth, nHeight);
    for (const CHoughLine& line : lines)
        if (CHoughAccumulator::DistanceIndex(x, y, line.nAngle, nMaxDistance) == line.nDistance)
            return &line;
    return nullptr;
}

void HoughLinesColumn(const COLORREF* pSource, int nWidth, int nHeight, const std::vector<CHoughLine>& lines,
                      int x, COLORREF* pOut)
{
    const COLORREF* pColumn = pSource + std::size_t(x) * std::size_t(nHeight);
    for (int y = 0; y < nHeight; ++y)
        pOut[y] = GrayColor(int(pColumn[y] & 0xFF));
    const int nMaxDistance = CHoughAccumulator::MaxDistance(nWidth, nHeight);
    for (const CHoughLine& line : lines) {
        const double dTheta = CHoughAccumulator::Angle(line.nAngle);
        const double dCos = std::cos(dTheta), dSin = std::sin(dTheta);
        const double dXCos = double(x) * dCos;
        const auto index = [&](int y) { return FloorToInt((dXCos + double(y) * dSin) + 0.5) + nMaxDistance; };
        // sin theta >= 0 for every angle here, and each rounding step keeps the order, so down a
        // column the index never falls: the pixels of the line are one run, found by bisection.
        const auto firstAbove = [&](int nIndex) {
            int lo = 0, hi = nHeight;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (index(mid) > nIndex)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const int y1 = firstAbove(line.nDistance);
        for (int y = firstAbove(line.nDistance - 1); y < y1; ++y)
            pOut[y] = RGB(255, 0, 0);
    }
}
