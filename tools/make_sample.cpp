// Writes the sample picture: 320 x 240, 24-bit BMP, with something for every command to show —
// smooth gradients, flat areas, sharp edges in many orientations, a patch of salt-and-pepper
// noise and a dark straight line through the top-left corner. The red channel differs from
// green and blue, since a grey level is the red byte.
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <cstdint>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUT.bmp\n");
        return 2;
    }
    constexpr int W = 320, H = 240;
    QImage img(W, H, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };

    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Background: gradients running different ways in each channel.
            int r = x * 255 / (W - 1), g = 96 + y / 3, b = 255 - y * 200 / (H - 1);
            // Flat light block with a dark rectangle in it: horizontal and vertical edges.
            if (x >= 170 && x < 310 && y >= 10 && y < 110) {
                r = 200, g = 180, b = 160;
                if (x >= 200 && x < 260 && y >= 30 && y < 80)
                    r = 60, g = 80, b = 100;
            }
            // A disc: edges in every orientation.
            const int dx = x - 80, dy = y - 175;
            if (dx * dx + dy * dy <= 45 * 45)
                r = 230, g = 120, b = 40;
            // A triangle: two slanted edges and a horizontal one.
            if (y >= 130 && y < 230 && std::abs(x - 240) * 100 <= (y - 130) * 70)
                r = 90, g = 160, b = 220;
            // Salt-and-pepper noise over part of the gradient.
            if (x >= 135 && x < 170 && y >= 130 && y < 230) {
                const int n = next() % 100;
                if (n < 6)
                    r = g = b = 255;
                else if (n < 12)
                    r = g = b = 0;
            }
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    // A dark line through the top-left corner, two pixels thick.
    for (int x = 0; x < W; ++x) {
        const int y = x * 150 / (W - 1);
        img.setPixel(x, y, qRgb(15, 20, 25));
        if (y + 1 < H)
            img.setPixel(x, y + 1, qRgb(15, 20, 25));
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
    if (!writer.write(img)) {
        std::fprintf(stderr, "make_sample: %s\n", writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
