// The version block: the program's version and who makes it.
#pragma once

#include "res/translate_mark.h"

// File and product version, from the build (2.11.0.0).
inline constexpr const char* kVersionString = TAVRO_VERSION;
inline constexpr const char* kVersionCompanyName = QT_TRANSLATE_NOOP("Tavro", "Tavro 项目组");
