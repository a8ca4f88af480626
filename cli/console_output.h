// What every command-line mode prints: its lines in UTF-8, usage errors in one form, and the
// reason an output could not be written.
#pragma once

#include <QString>

#include <cstdio>

// A line of the program's output, in UTF-8.
void PrintLine(std::FILE* pOut, const QString& strText);
// "无法保存 OUT：REASON", in the window's words.
QString CannotWriteText(const QString& strOutput, const QString& strReason);
// Reports a usage error, "tavro: REASON（见 tavro --help）", and returns its exit status, 2.
int UsageError(const QString& strReason);
