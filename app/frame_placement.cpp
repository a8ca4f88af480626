/*
 * Keeps the main frame's geometry in the settings and works out where it goes on the screens
 * present now. Reading needs a plausible position and size, while the other values fall back to
 * defaults. PlaceOnScreen() adds the border, picks a screen with ScreenAreaFor(), fits the outer
 * rectangle with FitIntoScreen() and takes the border off again.
 */
#include "app/frame_placement.h"

#include "platform/settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {
const char* const kSection = "Window";
// A saved width or height beyond this is no window's; the value was not written by us.
constexpr int kMaxExtent = 1 << 16;
// Nor is a border wider than this.
constexpr int kMaxBorder = 256;

bool ReadInt(const QSettings& settings, const char* pszKey, int& nValue)
{
    bool bOk = false;
    // A missing key yields an invalid QVariant, which fails toInt() just as text that is no number
    // does; nValue is then 0.
    nValue = settings.value(QString::fromLatin1(pszKey)).toInt(&bOk);
    return bOk;
}
} // namespace

bool ReadFramePlacement(CFramePlacement& placement)
{
    const auto pSettings = OpenSettings();
    pSettings->beginGroup(QString::fromLatin1(kSection));
    int x = 0, y = 0, cx = 0, cy = 0;
    if (!ReadInt(*pSettings, "Left", x) || !ReadInt(*pSettings, "Top", y) || !ReadInt(*pSettings, "Width", cx) ||
        !ReadInt(*pSettings, "Height", cy))
        return false;
    // Nothing is stored in placement before this check passes, so a false return leaves the
    // caller's values alone.
    if (cx <= 0 || cy <= 0 || cx > kMaxExtent || cy > kMaxExtent || std::abs(x) > kMaxExtent ||
        std::abs(y) > kMaxExtent)
        return false;
    placement.rcNormal = QRect(x, y, cx, cy);
    int aBorder[4] = {};
    const char* const apszBorder[4] = {"BorderLeft", "BorderTop", "BorderRight", "BorderBottom"};
    // A bad border side becomes 0 on its own and does not reject the placement.
    for (int i = 0; i < 4; ++i)
        if (!ReadInt(*pSettings, apszBorder[i], aBorder[i]) || aBorder[i] < 0 || aBorder[i] > kMaxBorder)
            aBorder[i] = 0;
    placement.border = QMargins(aBorder[0], aBorder[1], aBorder[2], aBorder[3]);
    placement.bMaximized = pSettings->value(QStringLiteral("Maximized"), false).toBool();
    placement.bStatusBar = pSettings->value(QStringLiteral("StatusBar"), true).toBool();
    return true;
}

void WriteFramePlacement(const CFramePlacement& placement)
{
    const auto pSettings = OpenSettings();
    pSettings->beginGroup(QString::fromLatin1(kSection));
    pSettings->setValue(QStringLiteral("Left"), placement.rcNormal.x());
    pSettings->setValue(QStringLiteral("Top"), placement.rcNormal.y());
    pSettings->setValue(QStringLiteral("Width"), placement.rcNormal.width());
    pSettings->setValue(QStringLiteral("Height"), placement.rcNormal.height());
    pSettings->setValue(QStringLiteral("BorderLeft"), placement.border.left());
    pSettings->setValue(QStringLiteral("BorderTop"), placement.border.top());
    pSettings->setValue(QStringLiteral("BorderRight"), placement.border.right());
    pSettings->setValue(QStringLiteral("BorderBottom"), placement.border.bottom());
    pSettings->setValue(QStringLiteral("Maximized"), placement.bMaximized);
    pSettings->setValue(QStringLiteral("StatusBar"), placement.bStatusBar);
}

QRect FitIntoScreen(const QRect& rc, const QRect& rcScreen)
{
    // Shrinking first keeps each clamp's upper bound from falling below its lower one, which
    // std::clamp requires.
    QRect rcFit(rc.topLeft(), rc.size().boundedTo(rcScreen.size()));
    // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, a frame 800
    // wide at 1800 moves to 1919 - 800 + 1 = 1120.
    rcFit.moveLeft(std::clamp(rcFit.left(), rcScreen.left(), rcScreen.right() - rcFit.width() + 1));
    rcFit.moveTop(std::clamp(rcFit.top(), rcScreen.top(), rcScreen.bottom() - rcFit.height() + 1));
    return rcFit;
}

QRect ScreenAreaFor(const QRect& rc)
{
    QRect rcBest;
    qint64 nBest = 0;
    for (const QScreen* pScreen : QGuiApplication::screens()) {
        const QRect rcShared = pScreen->availableGeometry().intersected(rc);
        const qint64 nArea = qint64(rcShared.width()) * rcShared.height();
        // Strictly greater: a screen that shares nothing with rc is not picked here, and on a tie
        // the first one listed stays.
        if (nArea > nBest) {
            nBest = nArea;
            rcBest = pScreen->availableGeometry();
        }
    }
    if (rcBest.isNull())
        if (const QScreen* pScreen = QGuiApplication::primaryScreen())
            rcBest = pScreen->availableGeometry();
    return rcBest;
}

QRect PlaceOnScreen(const CFramePlacement& placement)
{
    // The border is fitted along with the inside. With a top border of 30 and a saved top of 0,
    // the outer top is -30; a screen area starting at 0 moves it to 0, and the inside returned
    // starts at 30.
    const QRect rcOuter = placement.rcNormal.marginsAdded(placement.border);
    return FitIntoScreen(rcOuter, ScreenAreaFor(rcOuter)).marginsRemoved(placement.border);
}
