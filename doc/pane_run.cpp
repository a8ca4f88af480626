// Column writes for the workers that compute a stretch of a column at once.
#include "doc/image_document.h"

#include <algorithm>

void CTavroDoc::SetColorRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
{
    if (nCount <= 0)
        return;
    COLORREF* pDst = nullptr;
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        pDst = m_apBitmap[nPane]->Column(x) + y;
    if (!m_pMainWnd) {
        if (pDst)
            std::copy_n(pColors, nCount, pDst);
        return;
    }
    // Each write counts the echo countdown down by one and the write that reaches zero is
    // echoed. The pixels up to an echoed one are stored before its echo goes out, so a window
    // that repaints from the bitmap at that moment sees what single writes would have left.
    int nDone = 0;
    while (nCount - nDone >= m_nEchoCountdown) {
        const int nEcho = nDone + m_nEchoCountdown - 1;
        if (pDst)
            std::copy(pColors + nDone, pColors + nEcho + 1, pDst + nDone);
        EchoSample(nPane, x, y + nEcho, pColors[nEcho]);
        nDone = nEcho + 1;
    }
    if (pDst)
        std::copy(pColors + nDone, pColors + nCount, pDst + nDone);
    m_nEchoCountdown -= nCount - nDone;
}
