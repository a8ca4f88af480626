// The pictures the benchmarks run on: deterministic colour content of any size with something
// for every command to work on (gradients, flat areas, sharp edges, noise).
#pragma once

#include <QImage>
#include <QString>

// A W x H picture, the same for the same size on every run.
QImage MakeBenchPicture(int nWidth, int nHeight);

// Writes MakeBenchPicture(W, H) as a 24-bit BMP; false when the file cannot be written.
bool WriteBenchBmp(const QString& strPath, int nWidth, int nHeight);
