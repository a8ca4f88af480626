// Template convolution and its templates. NOT YET IMPLEMENTED: placeholders so the program links.
#include "doc/image_document.h"

void CTavroDoc::ApplyTemplate(int, const double*, int, int) {}
void CTavroDoc::ScaleTemplate(double, double*, int, int) {}
void CTavroDoc::SharpenLap4(int, double) {}
void CTavroDoc::SharpenLap8(int, double) {}
void CTavroDoc::SharpenLap8W(int, double) {}
void CTavroDoc::SmoothLowPass(int) {}
void CTavroDoc::SmoothNeighbor(int) {}
void CTavroDoc::SmoothWeighted(int, double) {}
