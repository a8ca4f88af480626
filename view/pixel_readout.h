// The pixel readout: what status pane 0 shows while the pointer is over a drawn pane, the
// pixel's place and its value in each of the four panes.
#pragma once

#include <QPoint>
#include <QString>

class CTavroDoc;

// For grid point ptGrid: "(x, y)  原图 R G B │ 1: L │ 2: - │ 3: R G B", a pixel whose three
// components are equal as its one level, a pane without a bitmap or not drawn as "-". Empty
// when ptGrid is not inside a drawn pane.
QString PixelReadoutText(const CTavroDoc& doc, const QPoint& ptGrid);
