// Says whether the pictures a benchmark wrote hold a result: a measured run whose output is one
// colour all over (a pane its command never writes, say) measures nothing, and its time would
// look like a win. Exit status 0 when every FILE shows at least two colours, 1 otherwise.
//   tavro_output_check FILE...
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {
bool HoldsTwoColours(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return false;
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* pRow = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (pRow[x] != first)
                return true;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavro_output_check FILE...\n");
        return 2;
    }
    QImageReader::setAllocationLimit(0);
    int nStatus = 0;
    for (int i = 1; i < argc; ++i) {
        const QImage img(QString::fromLocal8Bit(argv[i]));
        if (img.isNull()) {
            std::fprintf(stderr, "%s: not a picture\n", argv[i]);
            nStatus = 1;
        } else if (!HoldsTwoColours(img)) {
            std::fprintf(stderr, "%s: one colour all over (%dx%d): the run measured nothing\n", argv[i], img.width(),
                         img.height());
            nStatus = 1;
        }
    }
    return nStatus;
}
