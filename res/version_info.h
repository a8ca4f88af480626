// The version block: the program's version and the texts that go with it.
#pragma once

// File and product version, from the build (2.11.0.0).
inline constexpr const char* kVersionString = TAVRO_VERSION;
inline constexpr const char* kVersionProductName = "Tavro";
inline constexpr const char* kVersionFileDescription = "数字图像处理 上机试验";
inline constexpr const char* kVersionCompanyName = "Tavro 项目组";
inline constexpr const char* kVersionLegalCopyright = "版权所有 (C) Tavro 项目组";
