// Where an exported picture may go: only ever to the name given, never into a device, FIFO or
// folder, through a link loop or a dangling link, nor over a read-only file unless the user
// says so; a replaced file keeps its mode and owner; and a picture the format cannot hold is
// refused with the limit it breaks.
#include "tests/ui/window_fixture.h"

#include "output/image_export.h"
#include "platform/safe_output_file.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <climits>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// The size of 6 x 4 is what later tests look for: a file still holding the old text does not load
// as a picture and gives another size.
QImage SmallPicture()
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    return img;
}

// A file that cannot be opened and an empty one give the same empty array, so compare the result
// only with bytes that are not empty.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t ModeOf(const QString& strPath)
{
    struct stat st {};
    // stat follows links, so for a link this is the mode of its target. The mask drops the file
    // type and keeps the permission, set-id and sticky bits; a failure gives mode_t(-1), which no
    // masked value can equal.
    return ::stat(QFile::encodeName(strPath).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

QStringList Entries(const QString& strDir)
{
    // Hidden brings in names that begin with a dot, such as a temporary file left behind, and
    // System brings in FIFOs, devices and broken links. Without them a stray entry would go
    // unseen. The list comes sorted by name, so two of them can be compared directly.
    return QDir(strDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool WriteFile(const QByteArray& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(QFile::decodeName(path));
    // close() returns nothing, hence the comma with true to keep it in the chain. It has to come
    // before chmod so that the buffered bytes are on disk first, and the mode is set by chmod
    // because the one given at creation is cut by the umask.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && (file.close(), true) &&
           ::chmod(path.constData(), mode) == 0;
}

// A character device of our own (the same as /dev/null) where the tests may make one, so that
// a failure replaces nothing of the system's; elsewhere a link to /dev/null, which an ordinary
// user cannot replace anyway.
bool MakeDeviceLink(const QByteArray& path)
{
    // The device gets a name beside the link, out.png.device for out.png, so it is removed
    // together with the temporary folder.
    const QByteArray device = path + ".device";
    // mknod needs a privilege that an ordinary user lacks; its failure is expected and only
    // selects the other target.
    const QByteArray target = ::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? device : "/dev/null";
    return ::symlink(target.constData(), path.constData()) == 0;
}
bool MakeFifo(const QByteArray& path) { return ::mkfifo(path.constData(), 0644) == 0; }
bool MakeFolder(const QByteArray& path) { return ::mkdir(path.constData(), 0755) == 0; }
bool MakeLinkLoop(const QByteArray& path)
{
    // symlink does not look at its target, so the first link can be made while the second is still
    // absent. The result is out.png -> out.png.other -> out.png, which no lookup can finish.
    return ::symlink((path + ".other").constData(), path.constData()) == 0 &&
           ::symlink(path.constData(), (path + ".other").constData()) == 0;
}
bool MakeDanglingLink(const QByteArray& path) { return ::symlink((path + ".gone").constData(), path.constData()) == 0; }
// The tests below compare with this very text to see that the file was left alone, so change it
// there too.
bool MakeReadOnlyFile(const QByteArray& path) { return WriteFile(path, "old picture", 0444); }

struct TargetCase {
    const char* pszName;
    // Builds the obstacle at exactly this path, with any helper entries beside it, and returns
    // false if the system refuses.
    bool (*make)(const QByteArray& path);
    // A piece of the expected error text in UTF-8, not the whole message.
    const char* pszReason;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// type; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.pszName; }

class OutputTarget : public ::testing::TestWithParam<TargetCase> {};

// Takes the state of the target and its folder, tries the export, then checks that neither has
// changed.
TEST_P(OutputTarget, IsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("out.png"));
    const QByteArray out = QFile::encodeName(strOut);
    ASSERT_TRUE(GetParam().make(out));
    struct stat before {};
    // lstat looks at the link itself. stat would fail on the loop and on the dangling link, and
    // for the device it would describe the far end.
    ASSERT_EQ(::lstat(out.constData(), &before), 0);
    // Taken after make, so the helper entries such as out.png.other count as already there.
    const QStringList entriesBefore = Entries(dir.path());

    QString strError;
    EXPECT_FALSE(WriteImageFile(SmallPicture(), strOut, strError));
    EXPECT_TRUE(strError.contains(QString::fromUtf8(GetParam().pszReason))) << strError.toStdString();
    QString strCheck;
    // Asked separately from the write, since the check must give its refusal on its own. Only
    // Writable is ruled out, which leaves the kind of refusal open.
    EXPECT_NE(CheckOutputTarget(strOut, strCheck), EOutputCheck::Writable);

    struct stat after {};
    ASSERT_EQ(::lstat(out.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The same inode shows that the entry was not swapped for a new one of the same type and mode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(dir.path()), entriesBefore);
    // Only a plain file is read back: opening a FIFO for reading would wait for a writer. Links
    // are left out as well, because before came from lstat.
    if (S_ISREG(before.st_mode)) {
        EXPECT_EQ(ReadAll(strOut), QByteArray("old picture"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputTarget,
                         ::testing::Values(TargetCase{"device_through_a_link", MakeDeviceLink, "不是普通文件"},
                                           TargetCase{"fifo", MakeFifo, "不是普通文件"},
                                           TargetCase{"folder", MakeFolder, "不是普通文件"},
                                           TargetCase{"link_loop", MakeLinkLoop, "成环"},
                                           TargetCase{"dangling_link", MakeDanglingLink, "不存在的文件"},
                                           TargetCase{"read_only_file", MakeReadOnlyFile, "只读"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(OutputReplace, AnExistingFileKeepsItsModeAndOwner)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("kept.png"));
    const QByteArray out = QFile::encodeName(strOut);
    ASSERT_TRUE(WriteFile(out, "old", 0640));
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        // Only root may give a file away. The new ids differ from root's own, so a replacement
        // that merely took the id of the running process would be noticed; for other users the
        // file keeps their own ids.
        ASSERT_EQ(::chown(out.constData(), 1234, 2345), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(out.constData(), &before), 0);

    QString strError;
    ASSERT_TRUE(WriteImageFile(SmallPicture(), strOut, strError)) << strError.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(out.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(QImage(strOut).size(), QSize(6, 4));
    // Only the picture itself may remain, so a temporary file left in the folder fails here.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("kept.png")});
}

TEST(OutputReplace, AConfirmedReadOnlyFileIsReplacedAndStaysReadOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("locked.bmp"));
    ASSERT_TRUE(MakeReadOnlyFile(QFile::encodeName(strOut)));
    QString strError;
    // The last argument stands for the user's consent. Without it the same kind of file is
    // refused, as the read_only_file case above shows.
    ASSERT_TRUE(WriteImageFile(SmallPicture(), strOut, strError, true)) << strError.toStdString();
    EXPECT_EQ(ModeOf(strOut), mode_t(0444));
    EXPECT_EQ(QImage(strOut).size(), QSize(6, 4));
}

TEST(OutputReplace, ALinkToARegularFileStaysALinkToTheNewPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strTarget = dir.filePath(QStringLiteral("real.png"));
    const QString strLink = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(WriteFile(QFile::encodeName(strTarget), "old", 0644));
    // The first argument is the existing file and the second the name of the new link.
    ASSERT_TRUE(QFile::link(strTarget, strLink));
    QString strError;
    ASSERT_TRUE(WriteImageFile(SmallPicture(), strLink, strError)) << strError.toStdString();
    EXPECT_TRUE(QFileInfo(strLink).isSymLink());
    // Read through the real name, which shows that the new picture went to the target and not into
    // a file in place of the link.
    EXPECT_EQ(QImage(strTarget).size(), QSize(6, 4));
    // The extra parentheses are needed: the preprocessor would take the comma between the braces
    // as the start of another macro argument.
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("link.png"), QStringLiteral("real.png")}));
}

// A file left behind by a program killed at the wrong moment is hidden and says whose it is.
struct TempNameCase {
    const char* pszName;
    QByteArray target;
    QByteArray expected;  // empty: only the length and the form are checked
};

void PrintTo(const TempNameCase& c, std::ostream* os) { *os << c.pszName; }

class OutputTempName : public ::testing::TestWithParam<TempNameCase> {};

TEST_P(OutputTempName, IsHiddenAndNamedForTheProgram)
{
    const TempNameCase& c = GetParam();
    const QByteArray temp = CSafeOutputFile::TempName(c.target, "Ab12Cd");
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(temp, c.expected);
    }
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the bare name is taken whole.
    const QByteArray base = temp.mid(temp.lastIndexOf('/') + 1);
    EXPECT_TRUE(base.startsWith('.'));
    EXPECT_TRUE(base.endsWith(".tavro-Ab12Cd"));
    EXPECT_LE(base.size(), NAME_MAX);
    // A cut character decodes to the replacement character, which encodes to other bytes, so the
    // round trip no longer matches.
    EXPECT_EQ(QString::fromUtf8(base).toUtf8(), base) << "cut inside a character";
    // The temporary file must lie in the target's own folder, where a rename onto the target stays
    // within one file system. For a bare name both sides are empty.
    EXPECT_EQ(temp.left(temp.lastIndexOf('/') + 1), c.target.left(c.target.lastIndexOf('/') + 1));
}

// The leading dot and the 13 bytes of ".tavro-Ab12Cd" leave 241 of 255 bytes for the target's
// name. As 241 = 80 * 3 + 1, a cut by bytes alone would split the 81st character.
QByteArray LongName()
{
    QByteArray name = "/tmp/";
    for (int i = 0; i < 84; ++i)
        name += "图";  // 3 bytes each: 252 bytes
    return name + ".png";
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputTempName,
    ::testing::Values(TempNameCase{"in_a_folder", "/tmp/out/grid.png", "/tmp/out/.grid.png.tavro-Ab12Cd"},
                      TempNameCase{"bare_name", "grid.png", ".grid.png.tavro-Ab12Cd"},
                      TempNameCase{"longest_name_cut_at_a_character", LongName(), ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The limits of the output formats, each named in the refusal.
struct SizeCase {
    const char* pszName;
    qint64 w, h;
    const char* pszFormat;
    const char* pszLimit;  // nullptr: the picture fits
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.pszName; }

class OutputSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OutputSize, IsRefusedOnlyBeyondTheFormatsLimitWhichItNames)
{
    const SizeCase& c = GetParam();
    QString strError;
    const bool bFits = CheckOutputSize(c.w, c.h, QByteArray(c.pszFormat), strError);
    // One comparison covers both directions: a picture that fits must pass, and one with a limit
    // named must be refused.
    EXPECT_EQ(bFits, c.pszLimit == nullptr) << strError.toStdString();
    if (c.pszLimit) {
        EXPECT_TRUE(strError.contains(QLatin1String(c.pszLimit))) << strError.toStdString();
    }
}

// A row of 16384 pixels takes 49152 bytes, so 43690 rows make 2147450880 bytes, 32768 below 2 GiB,
// and one row more goes 16384 over. The widths near 2^26 are one row high, about 200 MB, so there
// only the width limit can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Limits, OutputSize,
    ::testing::Values(SizeCase{"png_1000000_wide", 1000000, 1, "png", nullptr},
                      SizeCase{"png_1000001_wide", 1000001, 1, "png", "1000000"},
                      SizeCase{"png_1000001_tall", 1, 1000001, "png", "1000000"},
                      SizeCase{"bmp_1000001_wide", 1000001, 1, "bmp", nullptr},
                      // 24 bits a pixel: 16384 x 43690 is just under 2 GiB, one row more is over.
                      SizeCase{"bmp_just_under_2GiB", 16384, 43690, "bmp", nullptr},
                      SizeCase{"bmp_just_over_2GiB", 16384, 43691, "bmp", "2 GiB"},
                      SizeCase{"png_width_2pow26_minus_1", (qint64(1) << 26) - 1, 1, "png", "1000000"},
                      SizeCase{"bmp_width_2pow26_minus_1", (qint64(1) << 26) - 1, 1, "bmp", nullptr},
                      SizeCase{"bmp_width_2pow26", qint64(1) << 26, 1, "bmp", "67108863"}),
    [](const auto& info) { return std::string(info.param.pszName); });
} // namespace

// In the window a read-only target is replaced only after the user says yes to that question,
// and a target that is no plain file is refused before any question.
class OutputTargetWindow : public CWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since Start relies on it.
        CWindowTest::SetUp();
        ASSERT_TRUE(Start(WriteBmpFile("targets_in.bmp", 8, 6, [](int x, int y) { return RGB(x * 30, y * 40, 90); })));
        ASSERT_TRUE(m_dir.isValid());
    }
    // Answers the question that shows next, and keeps its text.
    void Answer(bool bYes)
    {
        // Has to be called before the export: the question blocks ExportTo until it is answered,
        // so the test cannot act after the call.
        WhenModalShows([this, bYes](QWidget* pModal) {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            if (!pBox) {
                ADD_FAILURE() << "not a question";
                // Closed even though the test has failed, or the modal window would hold up the
                // run.
                pModal->close();
                return;
            }
            // Read before the click, which ends the question.
            m_strQuestion = pBox->text();
            pBox->button(bYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }
    QTemporaryDir m_dir;
    QString m_strQuestion;
};

TEST_F(OutputTargetWindow, AReadOnlyFileIsReplacedOnlyAfterYes)
{
    const QString strOut = m_dir.filePath(QStringLiteral("locked.png"));
    ASSERT_TRUE(MakeReadOnlyFile(QFile::encodeName(strOut)));
    Answer(false);
    EXPECT_FALSE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    EXPECT_TRUE(m_strQuestion.contains(QStringLiteral("只读"))) << m_strQuestion.toStdString();
    // After No the file still has its old bytes, and the refusal by the user brings no error
    // message on top.
    EXPECT_EQ(ReadAll(strOut), QByteArray("old picture"));
    EXPECT_TRUE(m_messages.messages.isEmpty());

    // Emptied so that the second check cannot pass on the text of the first question.
    m_strQuestion.clear();
    Answer(true);
    EXPECT_TRUE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    EXPECT_TRUE(m_strQuestion.contains(QStringLiteral("只读")));
    // 16 x 12 is twice the 8 x 6 source each way, so this size can only come from the new export.
    EXPECT_EQ(QImage(strOut).size(), QSize(16, 12));
    EXPECT_EQ(ModeOf(strOut), mode_t(0444));
}

TEST_F(OutputTargetWindow, AFifoIsRefusedWithoutAQuestion)
{
    const QString strOut = m_dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_TRUE(MakeFifo(QFile::encodeName(strOut)));
    // No Answer is prepared here; the refusal has to arrive as a message instead.
    EXPECT_FALSE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].contains(QStringLiteral("不是普通文件"))) << m_messages.messages[0].toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(strOut).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Entries(m_dir.path()), QStringList{QStringLiteral("pipe.png")});
}

// The window opens files only through the document, so a FIFO chosen in File -> Open or dropped
// on the window is refused the same way, and the window keeps its picture.
TEST_F(OutputTargetWindow, AFifoOpenedInTheWindowIsRefusedWithoutWaiting)
{
    const QString strFifo = m_dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_TRUE(MakeFifo(QFile::encodeName(strFifo)));
    // Nobody writes to this FIFO, so a plain open for reading would hang here; that the call
    // returns at all is part of the test.
    EXPECT_FALSE(m_pApp->OpenDocumentFile(strFifo));
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].contains(QStringLiteral("不是普通文件"))) << m_messages.messages[0].toStdString();
    // 8 is the width of the picture loaded in SetUp.
    EXPECT_EQ(Doc().SourceWidth(), 8);
}
