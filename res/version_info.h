// The version block: the program's version and the texts that go with it.
#pragma once

#include "res/translate_noop.h"

// File and product version, from the build (2.11.0.0).
inline constexpr const char* kVersionString = TAVRO_VERSION;
inline constexpr const char* kVersionProductName = "Tavro";
inline constexpr const char* kVersionFileDescription = QT_TRANSLATE_NOOP("Tavro", "数字图像处理 上机试验");
inline constexpr const char* kVersionCompanyName = QT_TRANSLATE_NOOP("Tavro", "Tavro 项目组");
inline constexpr const char* kVersionLegalCopyright = QT_TRANSLATE_NOOP("Tavro", "版权所有 (C) Tavro 项目组");
