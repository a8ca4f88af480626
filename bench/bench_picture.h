// The pictures the benchmarks run on: deterministic colour content of any size with something
// for every command to work on (gradients, flat areas, sharp edges, noise).
#pragma once

#include <QImage>
#include <QString>

// A W x H picture, the same for the same size on every run.
QImage MakeBenchPicture(int nWidth, int nHeight);

// A smooth W x H picture, as of a sky or a wall: slow waves over a ramp, no edges, no noise.
// Region growing finds a few large regions in it.
QImage MakeSmoothPicture(int nWidth, int nHeight);

// Writes MakeBenchPicture(W, H) as a 24-bit BMP; false when the file cannot be written.
bool WriteBenchBmp(const QString& strPath, int nWidth, int nHeight);
// Writes img as a bottom-up 24-bit BMP; false when the file cannot be written.
bool WriteBmp24(const QString& strPath, const QImage& img);

// Writes MakeBenchPicture(W, H) as a PNG (Qt's default compression), a JPEG (quality 90, as a
// camera saves it) or an uncompressed 8-bit RGB TIFF, by the path's extension (.png, .jpg,
// .tif); false for another extension or when the file cannot be written.
bool WriteBenchEncoded(const QString& strPath, int nWidth, int nHeight);
