// The Hough transform for straight lines. Every edge pixel (x, y) votes, for each of 180 angles
// theta_j = j degrees, for the line at distance r = round(x cos theta_j + y sin theta_j) from the
// origin; the cells with the most votes are the lines the edges lie on.
#pragma once

#include "platform/colorref.h"

#include <cstdint>
#include <vector>

// One line of the accumulator: angle index j, distance index r (the distance plus D), votes.
struct CHoughLine {
    int nAngle = 0;
    int nDistance = 0;
    int nVotes = 0;
    bool operator==(const CHoughLine&) const = default;
};

class CHoughAccumulator
{
public:
    static constexpr int kAngles = 180;
    static constexpr double kAngleStep = 0.017453292519943295;  // one degree in radians
    // How far around a cell, in j and in r, no cell may have more votes for it to be a peak.
    static constexpr int kPeakReach = 2;

    // D = ceil(sqrt((W - 1)^2 + (H - 1)^2)), the longest distance a pixel can be from the origin.
    static int MaxDistance(int nWidth, int nHeight);
    // Bytes the accumulator of a W x H picture holds: 180 x (2D + 1) counts.
    static std::int64_t ScratchBytes(int nWidth, int nHeight);
    // floor((x cos theta_j + y sin theta_j) + 0.5) + D: the distance index pixel (x, y) votes for.
    static int DistanceIndex(int x, int y, int j, int nMaxDistance);
    static double Angle(int j) { return j * kAngleStep; }

    // Counts the votes of the edge pixels of a W x H picture: the anchors a 3 x 3 edge detector
    // writes (rows and columns 1 .. size - 2) whose colour in pEdgePane, stored column by column
    // (pixel (x, y) at y + x*H), is black. The pane's border is not the detector's and never
    // votes.
    void Vote(const COLORREF* pEdgePane, int nWidth, int nHeight);

    int MaxDistance() const { return m_nMaxDistance; }
    int DistanceCount() const { return 2 * m_nMaxDistance + 1; }
    int Votes(int j, int r) const { return m_anVotes[std::size_t(j) * std::size_t(DistanceCount()) + std::size_t(r)]; }
    int MaxVotes() const { return m_nMaxVotes; }

    // The cells with votes that no cell within kPeakReach of them (in j and in r, inside the
    // accumulator) outnumbers, most votes first, then smaller j, then smaller r; at most nCount.
    std::vector<CHoughLine> StrongestLines(int nCount) const;

    // The accumulator drawn over a W x H pane: position (x, y) shows the cell
    // ((x * 180) div W, (y * (2D + 1)) div H), white for no votes, black for the most.
    int CellAngle(int x) const { return int(std::int64_t(x) * kAngles / m_nWidth); }
    int CellDistance(int y) const { return int(std::int64_t(y) * DistanceCount() / m_nHeight); }
    static int AccumulatorLevel(int nVotes, int nMaxVotes);
    // Columns with the same cell angle are the same: the last one made is kept for the next.
    void AccumulatorColumn(int x, COLORREF* pOut);

private:
    bool IsPeak(int j, int r) const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nMaxDistance = 0;
    int m_nMaxVotes = 0;
    double m_adCos[kAngles] = {};
    double m_adSin[kAngles] = {};
    std::vector<std::int32_t> m_anVotes;
    int m_nCachedAngle = -1;
    std::vector<COLORREF> m_acCachedColumn;
};

// Column x of the picture in grey with the given lines in red: a pixel is red when, for one of
// the lines, it votes for exactly that line's cell. pSource is the W x H picture, column by
// column.
void HoughLinesColumn(const COLORREF* pSource, int nWidth, int nHeight, const std::vector<CHoughLine>& lines,
                      int x, COLORREF* pOut);
// The first of the lines pixel (x, y) lies on, or null.
const CHoughLine* HoughLineAt(int x, int y, int nWidth, int nHeight, const std::vector<CHoughLine>& lines);
