// Region growing. NOT YET IMPLEMENTED: placeholder so the program links.
#include "doc/image_document.h"

void CTavroDoc::RegionGrow(int, int) {}
