// Drawing the 2x2 grid of panes: the one drawing code behind the view's paint and every picture
// of the grid the program writes (the headless output, the export).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

class CTavroDoc;
class QPainter;

// What shows wherever no pane is drawn.
inline constexpr QRgb kGridBackground = 0xFFFFFFFF;

// Pane nPane's rectangle in grid coordinates: ((p mod 2) W, (p div 2) H), W x H.
QRect PaneRect(const CTavroDoc& doc, int nPane);

// Draws panes 0..3 in order, each only while it has a caption, then its caption. Coordinates
// are the grid's; only the part of each pane inside rgnExposed is converted and drawn.
void DrawGrid(QPainter& painter, const CTavroDoc& doc, const QRegion& rgnExposed);

// Copies the part rcPart (pane coordinates) of pane nPane's bitmap to its place in the grid.
// A pane without a bitmap draws nothing.
void DrawPanePart(QPainter& painter, const CTavroDoc& doc, int nPane, const QRect& rcPart);

// Pane nPane's caption as it is shown, in the interface's language; empty when it has none.
QString PaneCaptionText(const CTavroDoc& doc, int nPane);

// Writes pane nPane's caption in pure red, on a transparent background, one line centred on
// the pane's bottom edge and clipped to the pane.
void DrawCaption(QPainter& painter, const CTavroDoc& doc, int nPane);
// The same into rcPane, the pane's place as drawn (at a zoom other than 100 %). With bFit, a
// caption wider than the place is shortened to fit it (FitCaption) instead of being cut.
void DrawCaptionIn(QPainter& painter, const CTavroDoc& doc, int nPane, const QRect& rcPane, bool bFit = false);

// strCaption as it fits nWidth pixels of fm: as it is when it fits; else its name shortened
// with an ellipsis and its values ("T=40", "a=1/9", "3*3", "8%") kept whole, as far as there
// is room for them.
QString FitCaption(const QString& strCaption, const QFontMetrics& fm, int nWidth);

// The captions' font: a CJK face at a fixed pixel size, drawn without antialiasing so that a
// caption is made of pure red pixels and comes out the same on every screen and in every file.
const QFont& CaptionFont();
// Every thread loads the font for itself, and one that finds no memory for it draws boxes
// instead of characters without a word. LoadCaptionFont() loads it on the calling thread and
// keeps a caption drawn with it; call it before the pictures take the memory, on the thread
// that starts the drawing. CaptionFontDrawsHere() then tells whether this thread draws that
// caption the same (true before LoadCaptionFont() has run); where the system has no CJK face
// at all, every thread draws the same boxes and it is true too.
void LoadCaptionFont();
bool CaptionFontDrawsHere();

// The whole grid, 2W x 2H, as the view draws it; a null image when there is nothing to draw
// (no size) or no memory for it.
QImage RenderGrid(const CTavroDoc& doc);

// The same picture as RenderGrid, for a document that is done with: the pixel buffer and each
// pane's bitmap are let go as soon as they have been drawn, and no part of the picture is
// touched before it is drawn, so that the grid costs little more memory than the panes did.
QImage RenderGridReleasing(CTavroDoc& doc);
