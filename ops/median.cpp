// Threshold smoothing and median filters. NOT YET IMPLEMENTED: placeholders so the program links.
#include "doc/image_document.h"

void CTavroDoc::SmoothThreshold(int, int) {}
void CTavroDoc::MedianFilter(int, int, int, bool) {}
