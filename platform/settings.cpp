#include "platform/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <sys/stat.h>

namespace {
// The store's extension, and that of a format of the program's own that no file has.
constexpr const char* kSettingsExtension = "conf";
constexpr const char* kProbeExtension = "tavro-locate";

bool ReadNothing(QIODevice&, QSettings::SettingsMap&)
{
    return true;
}
bool WriteNothing(QIODevice&, const QSettings::SettingsMap&)
{
    return false;
}

// Where the user's settings file is. Qt says where a store lives only by making one, and
// making one reads its file; a store of a format of its own, whose file nobody has, finds the
// same folder (Qt's own or the one set for tests) without opening anything of the user's.
QString UserSettingsPath()
{
    static const QSettings::Format s_probe =
        QSettings::registerFormat(QString::fromLatin1(kProbeExtension), ReadNothing, WriteNothing);
    const QSettings probe(s_probe, QSettings::UserScope, QString::fromLatin1(kSettingsOrganization),
                          QString::fromLatin1(kSettingsApplication));
    QString strPath = probe.fileName();
    strPath.chop(qsizetype(std::char_traits<char>::length(kProbeExtension)));
    return strPath + QLatin1String(kSettingsExtension);
}

// Empty when strPath may be read: a regular file (after links) of sane size, or nothing yet.
QString Refusal(const QString& strPath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return QCoreApplication::translate("Tavro", "设置文件 %1 不是普通文件，本次使用默认设置，不会改写它").arg(strPath);
    if (st.st_size > kMaxSettingsFileBytes)
        return QCoreApplication::translate("Tavro", "设置文件 %1 大于 1 MB，本次使用默认设置，不会改写它").arg(strPath);
    return {};
}

// What this run changes while the settings file is refused: a store of its own, gone at the end.
QString SessionStorePath()
{
    static QTemporaryDir s_dir;
    return s_dir.filePath(QStringLiteral("settings.") + QLatin1String(kSettingsExtension));
}
} // namespace

std::unique_ptr<QSettings> OpenSettings()
{
    // Only the user's own file is read (no system-wide or organisation-wide fallbacks, which
    // could block as well). The file could still be swapped for a FIFO between the look and
    // the open; that takes someone who already controls the user's settings folder.
    const QString strPath = UserSettingsPath();
    const QString strFile = Refusal(strPath).isEmpty() ? strPath : SessionStorePath();
    return std::make_unique<QSettings>(strFile, QSettings::IniFormat);
}

QString SettingsFileRefusal()
{
    return Refusal(UserSettingsPath());
}
