// Pixels a student can work out by hand: for the command that last wrote a document's panes, a
// pixel of one of its result panes whose window lies inside the picture and is not flat, and,
// for a command that compares with a threshold, whose compared value lies near it. The exercise
// sheets of the lab report and the practice panel choose their pixels here, so that the same
// seed gives the same pixels wherever they are asked for.
#pragma once

#include "doc/pixel_explain.h"

#include <QtGlobal>

#include <vector>

// A small generator whose sequence is the same on every platform and build (the standard
// distributions are not): the seed alone decides the pixels.
class CExerciseRandom
{
public:
    explicit CExerciseRandom(quint64 nSeed) : m_nState(nSeed) {}
    quint64 Next();
    // A number from 0 to nBound - 1 (nBound > 0).
    int Below(int nBound);

private:
    quint64 m_nState;
};

// The seed of command number nIndex of a sheet made with nSeed: each command draws its own.
quint64 ExerciseSeed(quint64 nSeed, int nIndex);

// The panes of cmd that exercises ask about: those filled with a picture worked out pixel by
// pixel from a window of the source (not a chart, not a grown region).
std::vector<int> ExercisePanes(const CCommandDesc& cmd);

// Picks a pixel of doc for pane writer cmd, as the document stands after running it, not
// among those in avoid; false when it has none to ask about. expl is the pixel's explanation.
bool PickExercisePixel(const CTavroDoc& doc, const CCommandDesc& cmd, CExerciseRandom& random,
                       const std::vector<CPixelExplanation>& avoid, CPixelExplanation& expl);

// The source levels a question shows: the explanation's window, or the one level read for a
// command that reads a single pixel.
CExplainGrid ExerciseWindow(const CTavroDoc& doc, const CPixelExplanation& expl);
