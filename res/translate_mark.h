// Marks a table's text for Qt's translation tools without linking the tables to Qt: the
// tools read the mark in the source, and the text itself stays as it is. The definition is
// the same as Qt's, so a file that also includes Qt's headers sees no conflict.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
