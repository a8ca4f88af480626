// The document's own pane output: its writes go to the document's bitmaps, and every
// EchoInterval-th of them to the echo target (the view) at its place in the 2W x 2H grid.
#pragma once

#include "ops/pane_output.h"
#include "platform/echo_target.h"

class CDocumentOutput final : public CPaneOutput
{
public:
    // Null: no echo.
    void SetEchoTarget(CEchoTarget* pTarget)
    {
        m_pTarget = pTarget;
        SetWatched(pTarget != nullptr, pTarget ? pTarget->EchoInterval() : 1);
    }
    CEchoTarget* EchoTarget() const { return m_pTarget; }
    // The pixel buffer the grey conversion may rewrite (null: none).
    void AllowSourceWrites(COLORREF* pPixels) { SetWritableSource(pPixels); }

private:
    void Echo(int nPane, int x, int y, COLORREF c) override
    {
        const bool bPane = unsigned(nPane) < 4u;
        m_pTarget->EchoPixel(nPane, (bPane ? (nPane % 2) * PaneWidth() : 0) + x,
                             (bPane ? (nPane / 2) * PaneHeight() : 0) + y, c);
    }

    CEchoTarget* m_pTarget = nullptr;
};
