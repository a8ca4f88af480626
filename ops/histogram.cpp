// Histogram plot and grey-level stretches. NOT YET IMPLEMENTED: placeholders so the program links.
#include "doc/image_document.h"

void CTavroDoc::PlotHistogram(int) {}
void CTavroDoc::LinearMap(int, int, int, int) {}
void CTavroDoc::AutoStretch(int) {}
