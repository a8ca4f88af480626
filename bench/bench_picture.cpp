#include "bench/bench_picture.h"

#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// The content is laid out on a 1024 x 1024 plan scaled to the picture, so that a small and a
// large picture hold the same shapes; the noise is per pixel, so it stays fine-grained.
struct CPlan {
    int nWidth, nHeight;
    int U(int x) const { return int(std::int64_t(x) * 1024 / nWidth); }
    int V(int y) const { return int(std::int64_t(y) * 1024 / nHeight); }
};

std::uint32_t Hash(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }
} // namespace

QImage MakeBenchPicture(int nWidth, int nHeight)
{
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    const CPlan plan{nWidth, nHeight};
    for (int y = 0; y < nHeight; ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(img.scanLine(y));
        const int v = plan.V(y);
        for (int x = 0; x < nWidth; ++x) {
            const int u = plan.U(x);
            const std::uint32_t h = Hash(std::uint32_t(x), std::uint32_t(y));
            // Background: a diagonal ramp in red, other ramps in green and blue.
            int r = (u * 3 + v) * 255 / (4 * 1023), g = 40 + v / 6, b = 255 - u / 5;
            // Flat light block with a dark one inside: straight edges both ways.
            if (u >= 560 && u < 960 && v >= 60 && v < 420) {
                r = 200, g = 180, b = 160;
                if (u >= 640 && u < 820 && v >= 140 && v < 300)
                    r = 60, g = 80, b = 100;
            }
            // Vertical bars of alternating levels: many parallel edges.
            if (u >= 80 && u < 480 && v >= 80 && v < 360)
                r = ((u - 80) / 40) % 2 ? 40 : 170;
            // A disc: edges in every direction.
            const int du = u - 280, dv = v - 690;
            if (du * du + dv * dv <= 170 * 170)
                r = 230, g = 120, b = 40;
            // Camera-like noise over the lower part, and salt and pepper in one strip.
            if (v >= 560)
                r = Clamp255(r + int(h % 25) - 12);
            if (u >= 500 && u < 620 && v >= 520) {
                const int n = int(h >> 8) % 100;
                if (n < 6)
                    r = g = b = 255;
                else if (n < 12)
                    r = g = b = 0;
            }
            pRow[x] = qRgb(r, g, b);
        }
    }
    // A dark line two pixels thick through the top-left corner.
    for (int x = 0; x < nWidth; ++x) {
        const int y = int(std::int64_t(x) * (nHeight / 2) / std::max(1, nWidth - 1));
        for (int t = 0; t < 2 && y + t < nHeight; ++t)
            img.setPixel(x, y + t, qRgb(15, 20, 25));
    }
    return img;
}

QImage MakeSmoothPicture(int nWidth, int nHeight)
{
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    const CPlan plan{nWidth, nHeight};
    constexpr double kTurn = 6.283185307179586 / 1024;
    for (int y = 0; y < nHeight; ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = plan.V(y) + double(y % std::max(1, nHeight / 1024)) * 1024 / nHeight;
        for (int x = 0; x < nWidth; ++x) {
            const double u = plan.U(x) + double(x % std::max(1, nWidth / 1024)) * 1024 / nWidth;
            // Two slow waves over a ramp: levels change by less than a step a pixel.
            const double r = 120 + 70 * std::sin(u * kTurn * 0.9) * std::cos(v * kTurn * 0.7) + (u + v) / 40;
            const double g = 100 + 50 * std::cos((u - v) * kTurn * 0.5);
            const double b = 160 - v / 8;
            pRow[x] = qRgb(Clamp255(int(r)), Clamp255(int(g)), Clamp255(int(b)));
        }
    }
    return img;
}

bool WriteBenchBmp(const QString& strPath, int nWidth, int nHeight)
{
    return WriteBmp24(strPath, MakeBenchPicture(nWidth, nHeight));
}

bool WriteBmp24(const QString& strPath, const QImage& img)
{
    // Written by hand so that the file is exactly a bottom-up 24-bit BMP, whatever the writer
    // of the Qt version at hand prefers.
    const int nWidth = img.width(), nHeight = img.height();
    const int nStride = (nWidth * 3 + 3) & ~3;
    const std::uint32_t nImageBytes = std::uint32_t(nStride) * std::uint32_t(nHeight);
    QByteArray header(54, '\0');
    auto put16 = [&header](int nAt, std::uint16_t v) { std::memcpy(header.data() + nAt, &v, 2); };
    auto put32 = [&header](int nAt, std::uint32_t v) { std::memcpy(header.data() + nAt, &v, 4); };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + nImageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(nWidth));
    put32(22, std::uint32_t(nHeight));
    put16(26, 1);
    put16(28, 24);
    put32(34, nImageBytes);

    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return false;
    QByteArray row(nStride, '\0');
    for (int y = nHeight - 1; y >= 0; --y) {
        const auto* pSrc = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            row[3 * x] = char(qBlue(pSrc[x]));
            row[3 * x + 1] = char(qGreen(pSrc[x]));
            row[3 * x + 2] = char(qRed(pSrc[x]));
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

bool WriteBenchEncoded(const QString& strPath, int nWidth, int nHeight)
{
    QImageWriter writer(strPath);
    if (strPath.endsWith(QLatin1String(".jpg"))) {
        writer.setFormat("jpeg");
        writer.setQuality(90);
    } else if (strPath.endsWith(QLatin1String(".png"))) {
        writer.setFormat("png");
    } else if (strPath.endsWith(QLatin1String(".tif"))) {
        // Uncompressed 8-bit RGB, as a scanner or a raw converter saves it.
        writer.setFormat("tiff");
        return writer.write(MakeBenchPicture(nWidth, nHeight).convertToFormat(QImage::Format_RGB888));
    } else {
        return false;
    }
    return writer.write(MakeBenchPicture(nWidth, nHeight));
}
