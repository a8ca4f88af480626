/*
 * Builds the interface font from the view's CJK family list.
 */
#include "app/ui_font.h"

#include "view/cjk_fonts.h"

QFont CjkUiFont(int nPointSize)
{
    QFont font;
    font.setFamilies(CjkFontFamilies());
    font.setPointSize(nPointSize);
    return font;
}
