// The lab report as one self-contained HTML page: the pictures embedded as PNG, one command to
// a printed A4 page, the answers to the exercises at its end.
#pragma once

#include "output/report_section.h"

#include <memory>

class QIODevice;

std::unique_ptr<CReportWriter> MakeHtmlReportWriter(QIODevice& device);
