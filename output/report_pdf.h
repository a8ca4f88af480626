// The lab report as an A4 PDF drawn with Qt's PDF writer: a title page with the student's
// fields and the date, one command to a page, and the answers to the exercises on the last
// pages. Every font is embedded, the CJK one too, so that the file prints the same anywhere.
#pragma once

#include "output/report_section.h"

#include <memory>

class QIODevice;

std::unique_ptr<CReportWriter> MakePdfReportWriter(QIODevice& device);
