// The check the direct PNG, JPEG and TIFF readers share: a file must open through the program as Qt's
// reader opens it (the same verdict, the same pixels), and the direct reader must take exactly
// the files meant for it.
#pragma once

#include "platform/picture_loader.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <functional>

using FDirectReader = std::function<bool(QIODevice&, const CMemoryBudget&, CPaneBitmap&)>;

inline void ExpectOpensAsQtReaderDoes(const QByteArray& bytes, const char* pszFormat, const FDirectReader& fnDirect,
                                      bool bPlain)
{
    // Qt's verdict and pixels, as the program took them before the direct readers.
    QBuffer qtIn;
    qtIn.setData(bytes);
    qtIn.open(QIODevice::ReadOnly);
    QImageReader reader(&qtIn, pszFormat);
    reader.setAutoTransform(true);
    QImage img;
    const bool bQtOpens = reader.read(&img) && !img.isNull();
    CPaneBitmap want;
    if (bQtOpens) {
        ASSERT_TRUE(DecodedImageToPaneBitmap(img, want));
    }

    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    CPaneBitmap got;
    const EPictureLoadResult result = LoadPicture(in, CMemoryBudget(), got);
    ASSERT_EQ(result == EPictureLoadResult::Ok, bQtOpens);
    if (bQtOpens) {
        ASSERT_EQ(got.Width(), want.Width());
        ASSERT_EQ(got.Height(), want.Height());
        for (int x = 0; x < want.Width(); ++x)
            for (int y = 0; y < want.Height(); ++y)
                ASSERT_EQ(got.GetPixel(x, y), want.GetPixel(x, y)) << "at (" << x << ", " << y << ")";
    }

    // Which files take the direct way.
    QBuffer direct;
    direct.setData(bytes);
    direct.open(QIODevice::ReadOnly);
    CPaneBitmap bmp;
    EXPECT_EQ(fnDirect(direct, CMemoryBudget(), bmp), bPlain);
    EXPECT_EQ(bmp.HasBits(), bPlain);
}
