// The echo's bookkeeping: which columns a command has written, and its reset at the end.
#include "platform/echo_tracker.h"
#include "tests/support/test_doc.h"

#include <gtest/gtest.h>

TEST(EchoTracker, RecordsWrittenColumnsPerPaneUntilInvalidate)
{
    CTavroDoc doc;
    OpenPicture(doc, 64, 64, [](int x, int) { return RGB(x * 4, 0, 0); });
    CEchoTracker tracker;
    doc.SetEchoTarget(&tracker);
    doc.OnCmdMsg(ID_SEG_THRESHOLD);  // panes 2 and 3, every pixel: 8192 writes, 2 samples
    // The command's final invalidate has cleared the record again.
    int x0 = 0, x1 = 0;
    EXPECT_FALSE(tracker.WrittenColumns(2, x0, x1));
    EXPECT_FALSE(tracker.IsEchoing());

    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            doc.SetGray(3, x, y, 1);
    EXPECT_TRUE(tracker.IsEchoing());
    ASSERT_TRUE(tracker.WrittenColumns(3, x0, x1));
    // Samples fall every 4096 writes, i.e. every 64 columns: grid column 64 + 63 only.
    EXPECT_EQ(x0, 64 + 63);
    EXPECT_EQ(x1, 64 + 63);
    EXPECT_FALSE(tracker.WrittenColumns(1, x0, x1));
    EXPECT_FALSE(tracker.WrittenColumns(-1, x0, x1));
}
