// Lines through the top-left corner. NOT YET IMPLEMENTED: placeholder so the program links.
#include "doc/image_document.h"

void CTavroDoc::FindCornerLines(int, int) {}
