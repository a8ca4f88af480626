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

bool ReadInt(const QSettings& settings, const char* pszKey, int& nValue)
{
    bool bOk = false;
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
    if (cx <= 0 || cy <= 0 || cx > kMaxExtent || cy > kMaxExtent || std::abs(x) > kMaxExtent ||
        std::abs(y) > kMaxExtent)
        return false;
    placement.rcNormal = QRect(x, y, cx, cy);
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
    pSettings->setValue(QStringLiteral("Maximized"), placement.bMaximized);
    pSettings->setValue(QStringLiteral("StatusBar"), placement.bStatusBar);
}

QRect FitIntoScreen(const QRect& rc, const QRect& rcScreen)
{
    QRect rcFit(rc.topLeft(), rc.size().boundedTo(rcScreen.size()));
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
