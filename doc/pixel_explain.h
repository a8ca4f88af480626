// How one pixel of a pane came to be: the command that last wrote the pane, the source cells it
// read, and its computation step by step with the values it had, ending in the colour written.
// The step that wrote the pane is found from the document's record and the command's
// description; its operation's entry in the operation table works the pixel out from the pixel
// buffer (ops/explain_context.h). The window's dock and the command line's --explain render the
// same data; anything else that shows how a pixel was made (a replay, say) asks ExplainPixel too.
#pragma once

#include "doc/image_document.h"
#include "ops/pixel_explanation.h"

#include <QString>

// The writer of pane nPane: the document's record of the command that last wrote it.
CPaneWriter PaneWriter(const CTavroDoc& doc, int nPane);

// The explanation of pixel (x, y) of pane nPane (0..3) as the document stands: for the command
// that last wrote the pane, with the values it used.
CPixelExplanation ExplainPixel(const CTavroDoc& doc, int nPane, int x, int y);
// As ExplainPixel, but a pixel the pane's last command leaves alone is explained by the last of
// the commands since the picture last changed that wrote it (and still shows its colour there):
// *pnCommand is its place among those *pnCommands commands, -1 (and 0) when the pane's last
// command is the one explained.
CPixelExplanation ExplainPixelOfSession(const CTavroDoc& doc, int nPane, int x, int y, int* pnCommand, int* pnCommands);

// The command with its values (when there is one), then "窗格 N (x, y)", then for a colour
// picture how its pixels are read as grey levels, one line each.
QString ExplanationHeading(const CPixelExplanation& expl);
// The steps and the result, one line each; the one-line note for anything but Explained.
QString ExplanationBody(const CPixelExplanation& expl);
// Of a chain of nCommands commands, the one explained (nCommand, from 0) is the last that wrote
// the pixel: one line saying so.
QString ExplanationChainLine(int nCommand, int nCommands);
// The explanation as plain text, one line per step: the heading, the window with its weights,
// the steps, the result.
QString ExplanationText(const CPixelExplanation& expl);
