// The face the window's texts are set in: a CJK font, as every text of the program is
// Simplified Chinese.
#pragma once

#include <QFont>

QFont CjkUiFont(int nPointSize = 9);
