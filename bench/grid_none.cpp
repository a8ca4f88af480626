// Built without the window: there is no grid drawing to measure.
#include "view/grid_renderer.h"

QImage RenderGrid(const CTavroDoc&)
{
    return QImage();
}
