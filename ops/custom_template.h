// A 3 x 3 template of the user's own: nine whole weights, row by row from the top left, each
// divided by one divisor. The window sums are those of the template engine (terms column by
// column of the template, each column from the top, in plain doubles), and the outermost rows
// and columns of a pane are left as they were.
#pragma once

#include "ops/grey_view.h"

struct CCustomTemplate {
    int anWeight[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
    int nDivisor = 1;
};

// How a window's sum s becomes a level.
enum class ETemplateResponse {
    Clamped,   // trunc(clamp(s, 0, 255))
    Absolute,  // trunc(min(|s|, 255))
    Offset,    // trunc(clamp(s + 128, 0, 255))
};

// Weight e (row e / 3, column e % 3) as the double the sums use.
void CustomTemplateWeights(const CCustomTemplate& tpl, double adWeight[9]);
// The sum of the window whose top-left pixel is (x, y); the window must lie in the picture.
double CustomTemplateSum(const CGreyView& src, const double adWeight[9], int x, int y);
int CustomTemplateLevel(double s, ETemplateResponse response);

// One pane: the anchors (x + 1, y + 1) of every window, column by column.
void ApplyCustomTemplate(const CGreyView& src, const CCustomTemplate& tpl, ETemplateResponse response,
                         CPaneColumns& out);
// The same for the anchors in output columns x0 .. x1-1 alone.
void ApplyCustomTemplateColumns(const CGreyView& src, const CCustomTemplate& tpl, ETemplateResponse response,
                                CPaneColumns& out, int x0, int x1);
