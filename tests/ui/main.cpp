// The GUI suites run under Qt's offscreen platform, with one QApplication for all tests. The
// settings (the recent-file list) go to a folder of their own that ends with the run, never
// to the user's; so do, apart, those of the programs the suites start.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return 1;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(format, QSettings::SystemScope, settingsDir.path());
    }
    // The programs the command-line suites start keep theirs in another such folder, so that
    // neither what a user chose on this machine nor what a window test stored changes what
    // they print.
    QTemporaryDir childSettingsDir;
    if (!childSettingsDir.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(childSettingsDir.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
