// The version block: the program's version and who makes it.
#pragma once

// File and product version, from the build (2.11.0.0).
inline constexpr const char* kVersionString = TAVRO_VERSION;
inline constexpr const char* kVersionCompanyName = "Tavro 项目组";
