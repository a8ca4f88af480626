// NOT YET IMPLEMENTED: the view's drawing code comes with the window.
#include "view/grid_renderer.h"

QImage RenderGrid(const CTavroDoc&)
{
    return QImage();
}
