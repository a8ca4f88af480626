// The processing commands as the benchmarks see them: the ID name, how many panes the
// command writes (times are compared per pane written) and the OpenCV operation nearest to it.
#pragma once

#include "res/resource.h"

#include <span>

enum class EPeerKind {
    None,
    ThresholdSplit,  // cv::threshold to-zero and to-zero-inverted
    PseudoColor,     // cv::LUT on three channels
    HistCount,       // cv::calcHist
    Template,        // cv::filter2D, double kernel, double result
    MedianRect,      // cv::medianBlur, 3
    Gradient,        // cv::Sobel in x and y to 16 bits, larger absolute value, threshold
    RegionGrow,      // cv::floodFill over every region
    Gray,            // cv::cvtColor
    EqualizeHist,    // cv::equalizeHist
    ErodeDilate,     // cv::erode, cv::dilate and their difference, 3 x 3
    OpenClose,       // cv::morphologyEx open, close and top-hat, 3 x 3
    Otsu,            // cv::threshold with THRESH_OTSU
    Dft,             // cv::dft to a full complex spectrum, then cv::idft back (complex)
    HoughLines,      // cv::HoughLines on the edge map, 1 pixel and 1 degree steps
};

struct CBenchCommand {
    UINT nID;
    const char* pszName;
    int nPanes;  // panes the command writes; 0 for the one that does nothing
    EPeerKind peer;
    // For templates: the 3 x 3 weights of each different template the command applies, row
    // after row (the peer runs each once); null after the last.
    const double* apTemplate[3] = {nullptr, nullptr, nullptr};
    bool bPointOp = false;  // compared with the physical reference as well
    // A command of ours its time per pane is held to, with the largest ratio allowed.
    const char* pszHeldTo = nullptr;
    double dHeldTo = 0;

    int TemplateCount() const
    {
        int n = 0;
        while (n < 3 && apTemplate[n])
            ++n;
        return n;
    }
};

std::span<const CBenchCommand> BenchCommands();
