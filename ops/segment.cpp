// Two-template edge detection. NOT YET IMPLEMENTED: placeholders so the program links.
#include "doc/image_document.h"

void CTavroDoc::DetectEdges(int, const int*, const int*, int, int) {}
void CTavroDoc::DetectRoberts(int, int) {}
void CTavroDoc::DetectHorzEdge(int, int) {}
void CTavroDoc::DetectVertEdge(int, int) {}
void CTavroDoc::DetectSurfaceFit(int, int) {}
void CTavroDoc::DetectPrewitt(int, int) {}
void CTavroDoc::DetectSobel(int, int) {}
