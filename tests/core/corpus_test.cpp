// The BMP corpus beside the project (../shared/bmpsuite, as CI lays it out): good files load
// and match a reference rendering; questionable and bad ones either load with a fully defined
// picture (matching a reference where one is given) or are refused with the program's message.
#include "tests/core/heap_watch.h"
#include "tests/support/test_doc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace {
QString CorpusDir()
{
    return QDir(QStringLiteral(TAVRO_SOURCE_DIR "/../shared/bmpsuite")).absolutePath();
}

struct CorpusFile {
    QString strFile;      // relative to the corpus, e.g. "g/pal8.bmp"
    QStringList hashes;   // "WxH:sha256" of each correct rendering
};

void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.strFile.toStdString(); }

std::vector<CorpusFile> ReadReferences()
{
    std::vector<CorpusFile> files;
    QFile tsv(CorpusDir() + QStringLiteral("/references.tsv"));
    if (!tsv.open(QIODevice::ReadOnly | QIODevice::Text))
        return files;
    QTextStream in(&tsv);
    in.readLine();  // column titles
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields[0].isEmpty())
            continue;
        CorpusFile f{fields[0], {}};
        if (fields.size() > 2)
            for (const QString& ref : fields[2].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                f.hashes.append(ref.section(QLatin1Char(':'), 1));  // drop the reference's name
        files.push_back(f);
    }
    return files;
}

const std::vector<CorpusFile>& References()
{
    static const std::vector<CorpusFile> s_files = ReadReferences();
    return s_files;
}

// The one reference that shows alpha blended over grey; a display bitmap ignores alpha, which
// leaves exactly the colours of the plain 5-5-5 file.
const std::map<QString, QString> kAlphaIgnoredInstead = {
    {QStringLiteral("q/rgba16-5551.bmp"), QStringLiteral("g/rgb16.bmp")},
};

QStringList ExpectedHashes(const CorpusFile& f)
{
    const auto it = kAlphaIgnoredInstead.find(f.strFile);
    if (it == kAlphaIgnoredInstead.end())
        return f.hashes;
    for (const CorpusFile& other : References())
        if (other.strFile == it->second)
            return other.hashes;
    return {};
}

// "WxH:sha256" of pane 0's RGB bytes, rows from the top.
QString PictureHash(const CTavroDoc& doc)
{
    const CPaneBitmap* pBmp = doc.GetPaneBitmap(0);
    if (!pBmp)
        return QString();
    QByteArray rgb;
    rgb.reserve(pBmp->Width() * pBmp->Height() * 3);
    for (int y = 0; y < pBmp->Height(); ++y) {
        for (int x = 0; x < pBmp->Width(); ++x) {
            const COLORREF c = pBmp->GetPixel(x, y);
            rgb.append(char(GetRValue(c)));
            rgb.append(char(GetGValue(c)));
            rgb.append(char(GetBValue(c)));
        }
    }
    return QStringLiteral("%1x%2:").arg(pBmp->Width()).arg(pBmp->Height()) +
           QString::fromLatin1(QCryptographicHash::hash(rgb, QCryptographicHash::Sha256).toHex());
}

struct OpenResult {
    bool bLoaded;
    QStringList messages;
    QString strHash;
};

// Opens the file as File > Open does, with every new heap block filled with nFill first.
OpenResult Open(const QString& strPath, int nFill)
{
    CTavroDoc doc;
    CMessageRecorder recorder;
    bool bLoaded;
    {
        CHeapWatch watch(nFill);
        bLoaded = doc.OnOpenDocument(strPath);
    }
    return {bLoaded, recorder.messages, bLoaded ? PictureHash(doc) : QString()};
}

TEST(Corpus, IsThere)
{
    // A missing corpus would turn every file test below into nothing; that is a broken layout.
    ASSERT_TRUE(QFileInfo::exists(CorpusDir() + QStringLiteral("/references.tsv")))
        << "no BMP corpus at " << CorpusDir().toStdString();
    int nGood = 0;
    for (const CorpusFile& f : References())
        nGood += f.strFile.startsWith(QStringLiteral("g/"));
    EXPECT_GT(nGood, 0) << "references.tsv lists no good files";
}

class CorpusFiles : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusFiles, LoadAsTheyShouldOrAreRefused)
{
    const CorpusFile& f = GetParam();
    const QString strPath = CorpusDir() + QLatin1Char('/') + f.strFile;
    ASSERT_TRUE(QFileInfo::exists(strPath)) << strPath.toStdString();
    const bool bGood = f.strFile.startsWith(QStringLiteral("g/"));

    // Two opens under different heap contents: a pixel the loader never wrote would differ.
    const OpenResult first = Open(strPath, 0x00);
    const OpenResult second = Open(strPath, 0xFF);
    ASSERT_EQ(first.bLoaded, second.bLoaded);

    if (!first.bLoaded) {
        EXPECT_FALSE(bGood) << "a good file was refused";
        EXPECT_EQ(first.messages, QStringList{strPath + QStringLiteral(" does not contain a DIB")});
        return;
    }
    EXPECT_TRUE(first.messages.isEmpty()) << first.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(first.strHash, second.strHash) << "part of the picture is undefined";
    const QStringList expected = ExpectedHashes(f);
    if (bGood || !expected.isEmpty()) {
        EXPECT_TRUE(expected.contains(first.strHash))
            << "shows " << first.strHash.toStdString() << ", expected one of "
            << expected.join(QLatin1Char(' ')).toStdString();
    }
}

std::string TestName(const ::testing::TestParamInfo<CorpusFile>& info)
{
    std::string name = info.param.strFile.toStdString();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Bmpsuite, CorpusFiles, ::testing::ValuesIn(References()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusFiles);  // Corpus.IsThere reports it
} // namespace
