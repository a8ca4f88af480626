// Where the program keeps its settings (the window's place, the recent-file list, the language).
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

inline constexpr const char* kSettingsOrganization = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Tavro";

// The largest settings file read: the program's own are a few hundred bytes.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// The settings store. It is the user's settings file when that is a regular file of at most
// kMaxSettingsFileBytes or does not exist yet; anything else there (a FIFO, which would hold
// the open until some writer came, a folder, a device, a huge file) is never opened: the
// program then starts from the defaults and keeps what it changes for this run only, leaving
// that file as it is.
std::unique_ptr<QSettings> OpenSettings();

// Why the settings file is not used, for the status bar; empty when it is (or does not exist).
QString SettingsFileRefusal();
