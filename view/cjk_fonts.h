// The CJK faces the program's texts are set in, best first: every text it shows is Simplified
// Chinese. The grid's captions and the window's own texts both take them from here.
#pragma once

#include <QString>
#include <QStringList>

inline QStringList CjkFontFamilies()
{
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Droid Sans Fallback")};
}
