/*
 * Opens the program's per-user settings in the platform's native format, as an object the caller
 * owns.
 */
#include "platform/settings.h"

std::unique_ptr<QSettings> OpenSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganization),
                                       QString::fromLatin1(kSettingsApplication));
}
