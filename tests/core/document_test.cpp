#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

TEST(Document, BufferIsColumnMajor)
{
    CTavroDoc doc;
    OpenPicture(doc, 3, 2, [](int x, int y) { return RGB(10 * x + y, 0, 0); });
    EXPECT_EQ(doc.m_pPixels[5], RGB(21, 0, 0));  // (2, 1) is entry 1 + 2*2
    EXPECT_EQ(doc.GetGray(2, 1, 0), 21);
}
