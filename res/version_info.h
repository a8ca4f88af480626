// The version block: the program's version, who makes it and under which licence.
#pragma once

#include "res/translate_mark.h"

// File and product version, from the build (2.11.0.0).
inline constexpr const char* kVersionString = TAVRO_VERSION;
inline constexpr const char* kVersionCompanyName = QT_TRANSLATE_NOOP("Tavro", "Tavro 项目组");
// One line, shown by the About box and by --version; LICENSE holds the whole text.
inline constexpr const char* kVersionLicense = QT_TRANSLATE_NOOP("Tavro", "按 MIT 许可证发布");
