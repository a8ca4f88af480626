// The plain cores' view of the program's source and pane output: the picture's grey levels as
// a CGreyView, and one pane of a CPaneOutput as columns (the output's column access, so that a
// watched pane sees the same echo as single writes would give it).
#pragma once

#include "ops/grey_view.h"
#include "ops/pane_output.h"
#include "ops/source_view.h"

inline CGreyView GreyViewOf(const CSourceView& src)
{
    return {src.Width() > 0 ? src.Column(0) : nullptr, src.Width(), src.Height()};
}

// Pane nPane's bitmap as a grey view; an empty view for a pane without one.
inline CGreyView GreyViewOfPane(const CSourceView& src, int nPane)
{
    const CPaneBitmap* pBmp = src.Pane(nPane);
    if (!pBmp || !pBmp->HasBits() || pBmp->Width() != src.Width() || pBmp->Height() != src.Height())
        return {};
    return {pBmp->Bits(), pBmp->Width(), pBmp->Height()};
}

class COutputColumns : public CPaneColumns
{
public:
    COutputColumns(CPaneOutput& out, int nPane) : m_out(out), m_nPane(nPane) {}
    COLORREF* Column(int x) override { return m_out.PaneColumn(m_nPane, x); }
    void Written(int x, int y0, int n) override { m_out.EchoColumn(m_nPane, x, y0, n); }

private:
    CPaneOutput& m_out;
    int m_nPane;
};
