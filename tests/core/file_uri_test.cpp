// file: URIs as a desktop passes them: which name they stand for, and which are refused.
#include "platform/file_uri.h"

#include <QSysInfo>

#include <gtest/gtest.h>

namespace {
// Each row pairs one command-line argument with the verdict LocalFileOfUri must return and the
// text it must leave behind. The test body reads the verdict first, because that decides how
// pszResult is compared: whole for a local name, as a fragment for a refusal, not at all for
// NotAUri.
struct FileUriCase {
    const char* pszName;
    const char* pszArg;     // "HOST" stands for this machine's name
    EFileUri expected;
    const char* pszResult;  // the name; for a refusal, a part of the reason
};

class FileUri : public ::testing::TestWithParam<FileUriCase> {};

TEST_P(FileUri, NamesTheLocalFileOrSaysWhyNot)
{
    const FileUriCase& c = GetParam();
    QString strArg = QString::fromUtf8(c.pszArg);
    // The host name is known only at run time, so the row carries a placeholder. The match is
    // case-sensitive and hits every occurrence: "LocalHost" stays as written, and no other row may
    // contain HOST in capitals.
    strArg.replace(QLatin1String("HOST"), QSysInfo::machineHostName());
    QString strResult;
    // A wrong verdict ends the case here, since strResult would then hold a different kind of
    // text; it is printed to show which.
    ASSERT_EQ(LocalFileOfUri(strArg, strResult), c.expected) << strResult.toStdString();
    if (c.expected == EFileUri::Local) {
        EXPECT_EQ(strResult, QString::fromUtf8(c.pszResult));
    } else if (c.expected == EFileUri::Refused) {
        // Only a fragment is compared, so the rest of the message may change. A refusal row needs
        // a non-empty one, as an empty string is contained in any text.
        EXPECT_TRUE(strResult.contains(QString::fromUtf8(c.pszResult))) << strResult.toStdString();
    }
}

// Escapes are decoded once: 100%25%23%3F becomes 100%#?, while a bare ? or # is refused. Row names
// become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Uris, FileUri,
    ::testing::Values(
        FileUriCase{"plain_name", "pic.bmp", EFileUri::NotAUri, ""},
        FileUriCase{"name_starting_with_file_colon", "file:pic.bmp", EFileUri::NotAUri, ""},
        FileUriCase{"other_scheme", "https://example.org/pic.bmp", EFileUri::NotAUri, ""},
        FileUriCase{"empty_host", "file:///tmp/pic.bmp", EFileUri::Local, "/tmp/pic.bmp"},
        FileUriCase{"no_authority", "file:/tmp/pic.bmp", EFileUri::Local, "/tmp/pic.bmp"},
        FileUriCase{"localhost", "file://LocalHost/tmp/pic.bmp", EFileUri::Local, "/tmp/pic.bmp"},
        FileUriCase{"this_machine", "file://HOST/tmp/pic.bmp", EFileUri::Local, "/tmp/pic.bmp"},
        FileUriCase{"scheme_in_capitals", "FILE:///tmp/pic.bmp", EFileUri::Local, "/tmp/pic.bmp"},
        FileUriCase{"escaped_space_and_chinese", "file:///tmp/a%20b%E5%9B%BE.bmp", EFileUri::Local, "/tmp/a b图.bmp"},
        FileUriCase{"escapes_in_lower_case", "file:///tmp/%e5%9b%be.bmp", EFileUri::Local, "/tmp/图.bmp"},
        FileUriCase{"unescaped_characters_beyond_16_bits", "file:///tmp/图😀%20.bmp", EFileUri::Local,
                    "/tmp/图😀 .bmp"},
        FileUriCase{"escaped_percent_hash_and_question_mark", "file:///tmp/100%25%23%3F.bmp", EFileUri::Local,
                    "/tmp/100%#?.bmp"},
        FileUriCase{"another_machine", "file://elsewhere.example/tmp/pic.bmp", EFileUri::Refused,
                    "是另一台机器（elsewhere.example）上的文件"},
        FileUriCase{"host_without_path", "file://localhost", EFileUri::Refused, "没有指明文件"},
        FileUriCase{"escape_cut_short", "file:///tmp/pic%4", EFileUri::Refused, "两位十六进制数字"},
        FileUriCase{"escape_not_hexadecimal", "file:///tmp/%zzpic.bmp", EFileUri::Refused, "两位十六进制数字"},
        FileUriCase{"query", "file:///tmp/pic.bmp?x=1", EFileUri::Refused, "含有 ? 或 #"},
        FileUriCase{"fragment", "file:///tmp/pic#1.bmp", EFileUri::Refused, "含有 ? 或 #"},
        FileUriCase{"nul_byte", "file:///tmp/a%00b.bmp", EFileUri::Refused, "NUL 字节"},
        FileUriCase{"bytes_that_are_not_utf8", "file:///tmp/%FF%FE.bmp", EFileUri::Refused, "有效文件名"}),
    [](const auto& info) { return std::string(info.param.pszName); });
} // namespace
