// Where the program keeps its settings (the recent-file list and nothing else).
#pragma once

#include <QSettings>

#include <memory>

inline constexpr const char* kSettingsOrganization = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Tavro";

std::unique_ptr<QSettings> OpenSettings();
