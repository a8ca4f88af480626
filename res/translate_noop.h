// Marks a table text for Qt's translation tools, which find it by this name, and leaves it as
// it is: the text is the Simplified Chinese form, and the tables stay plain data without Qt.
// Where Qt's own header comes first, its definition (the same) stands.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
