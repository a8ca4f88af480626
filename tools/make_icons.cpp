// Writes the program's icon at the hicolor theme's sizes, all from the one drawing the window
// uses (res/tavro_icon.xpm): OUT_DIR/SIZExSIZE/apps/NAME.png for every SIZE asked for.
// The drawing is pixel art, so whole multiples are scaled by repeating pixels (the edges stay
// sharp) and any other size is filtered.
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_icons SOURCE.xpm OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const QImage source = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || source.width() != source.height()) {
        std::fprintf(stderr, "make_icons: %s is not a square picture\n", argv[1]);
        return 1;
    }
    const QString strOutDir = QString::fromLocal8Bit(argv[2]);
    const QString strName = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int nSize = std::atoi(argv[i]);
        if (nSize < 1 || nSize > 1024) {
            std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
            return 2;
        }
        const bool bWholeMultiple = nSize % source.width() == 0;
        const QImage icon = nSize == source.width()
                                ? source
                                : source.scaled(nSize, nSize, Qt::IgnoreAspectRatio,
                                                bWholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
        const QString strDir = QStringLiteral("%1/%2x%2/apps").arg(strOutDir).arg(nSize);
        const QString strFile = QStringLiteral("%1/%2.png").arg(strDir, strName);
        if (!QDir().mkpath(strDir) || !icon.save(strFile, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(strFile));
            return 1;
        }
    }
    return 0;
}
