/*
 * Tells a picture's kind from its leading bytes, and turns a kind into the name of Qt's reader or
 * into file dialog filters. The table of kinds feeds only the dialog and PictureKinds; signatures
 * and reader names are coded separately, so a new kind must be added to the table and the
 * sniffing, and to QtReaderFormat if Qt is to read it. No state is kept between calls.
 */
#include "platform/picture_kind.h"

#include "res/string_table.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstring>

namespace {
constexpr CPictureKindInfo kKinds[] = {
    {EPictureKind::Bmp, IDS_KIND_BMP, "*.bmp *.dib"},
    {EPictureKind::Png, IDS_KIND_PNG, "*.png"},
    {EPictureKind::Jpeg, IDS_KIND_JPEG, "*.jpg *.jpeg *.jpe *.jfif"},
    {EPictureKind::Tiff, IDS_KIND_TIFF, "*.tif *.tiff"},
    {EPictureKind::Gif, IDS_KIND_GIF, "*.gif"},
    {EPictureKind::WebP, IDS_KIND_WEBP, "*.webp"},
    {EPictureKind::Pnm, IDS_KIND_PNM, "*.pbm *.pgm *.ppm *.pnm"},
};

QString Text(UINT nID)
{
    return QCoreApplication::translate("Tavro", FindResString(nID));
}

bool StartsWith(const QByteArray& head, const char* pszMagic, int nAt = 0)
{
    const int n = int(std::strlen(pszMagic));
    // The length test comes first, so a short head gives false and memcmp never reads past its
    // end.
    return head.size() >= nAt + n && std::memcmp(head.constData() + nAt, pszMagic, std::size_t(n)) == 0;
}

bool IsPnmSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f' || ch == '#';
}
} // namespace

std::span<const CPictureKindInfo> PictureKinds()
{
    return kKinds;
}

EPictureKind SniffPictureKind(QIODevice& dev)
{
    // Peeking starts at the current position, so dev must already stand at the file's start. The
    // furthest signature, WEBP at offset 8, ends at byte 12, within the 16.
    const QByteArray head = dev.peek(16);
    if (StartsWith(head, "BM"))
        return EPictureKind::Bmp;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n"))
        return EPictureKind::Png;
    if (StartsWith(head, "\xFF\xD8\xFF"))
        return EPictureKind::Jpeg;
    // The zero byte is tested by itself because StartsWith measures its magic with strlen, which
    // would stop there.
    if (StartsWith(head, "II*") && head.size() >= 4 && head[3] == '\0')
        return EPictureKind::Tiff;
    if (StartsWith(head, "MM") && head.size() >= 4 && head[2] == '\0' && head[3] == '*')
        return EPictureKind::Tiff;
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a"))
        return EPictureKind::Gif;
    if (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8))
        return EPictureKind::WebP;
    // "P1" to "P6" and then the white space (or comment) that must follow the magic number.
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' && IsPnmSpace(head[2]))
        return EPictureKind::Pnm;
    return EPictureKind::Unknown;
}

const char* QtReaderFormat(EPictureKind kind)
{
    switch (kind) {
    case EPictureKind::Png: return "png";
    case EPictureKind::Jpeg: return "jpeg";
    case EPictureKind::Tiff: return "tiff";
    case EPictureKind::Gif: return "gif";
    case EPictureKind::WebP: return "webp";
    default: return nullptr;
    }
}

QStringList OpenFileFilters()
{
    QStringList filters;
    QStringList allPatterns;
    for (const CPictureKindInfo& info : kKinds) {
        const QString strPatterns = QString::fromLatin1(info.pszPatterns);
        allPatterns.append(strPatterns);
        // Both places are filled in one call, so a percent sign in the name is not taken for a
        // place marker.
        filters.append(QStringLiteral("%1 (%2)").arg(Text(info.nNameID), strPatterns));
    }
    // Prepended after the loop, since only then are all patterns gathered.
    filters.prepend(QStringLiteral("%1 (%2)").arg(Text(IDS_FILTER_PICTURES), allPatterns.join(QLatin1Char(' '))));
    filters.append(Text(IDS_OPEN_FILTER));
    return filters;
}
