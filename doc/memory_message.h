// The message the document shows when a picture, a pane or a command's working memory cannot
// be had.
#pragma once

#include <QtGlobal>

inline constexpr const char* kMsgNoMemory = QT_TRANSLATE_NOOP("Tavro", "内存分配失败！");
