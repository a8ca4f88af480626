#include "app/ui_font.h"

#include <QStringList>

QFont CjkUiFont(int nPointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setPointSize(nPointSize);
    return font;
}
