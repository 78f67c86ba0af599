// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame table and the object description file "qwer.txt", read back byte for byte.
#include "activeobject/activeobjectstate.h"
#include "tests/activeobject/objectfile.h"
#include "tests/support/core/filesizelimit.h"
#include "tests/support/core/scratchfolder.h"
#include "toolkit/core/toolkiterror.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

// The file as its reader sees it: lines split on CR LF, each one checked to end with it.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    // These checks are non-fatal, so a malformed file is reported and the splitting still goes on.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());
    // Splitting text that ends in a line feed yields one empty piece after the last break.
    // "\r\nactive\r\n" gives "\r", "active\r" and "", so the last piece is dropped before the
    // lines are counted.
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        line.chop(1);
    }
    return lines;
}

// A new fixture is built for each test, so frame numbers stored by one test never reach the next.
// Members are built in order: the folder exists before the state and outlives it.
class ActiveObjectStateTest : public ::testing::Test {
protected:
    ScratchFolder folder{false};
    ActiveObjectState state;
};

TEST_F(ActiveObjectStateTest, FreshTableWritesEmptyPathKindAnd96Zeros) {
    state.WriteObjectDescription();
    const QByteArray bytes = readFile(folder.filePath("qwer.txt"));
    EXPECT_EQ(bytes, expectedFile("", {}));
    const QList<QByteArray> lines = linesOf(bytes);
    // One path line, one kind line and 6 * 4 * 4 = 96 entries. The fatal check stops the test
    // before the list is indexed.
    ASSERT_EQ(lines.size(), 98);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "active");
    EXPECT_EQ(lines.count("0"), 96);
}

TEST_F(ActiveObjectStateTest, StoredNumbersLandOnTheirLines) {
    state.StoreFrameNumber(2, 3, 4, 7);   // 3 + 16 + 8 + 3
    state.StoreFrameNumber(6, 4, 4, 12);  // the last line
    state.StoreFrameNumber(1, 1, 1, 5);   // the first entry
    state.StoreFrameNumber(1, 2, 3, -3);  // 3 + 4 + 2
    state.WriteObjectDescription();
    // The expected file is described by pairs of a line number, counted from 1, and its text.
    // Lines not named must hold "0", so a number landing on a wrong line fails twice.
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")),
              expectedFile("", {{30, "7"}, {98, "12"}, {3, "5"}, {9, "-3"}}));
}

TEST_F(ActiveObjectStateTest, EveryEntryHasItsOwnLine) {
    // Each entry gets a distinct number; the file must list them slot, direction, animation.
    int n = 100;
    for (int s = 1; s <= 6; ++s)
        for (int d = 1; d <= 4; ++d)
            for (int a = 1; a <= 4; ++a) state.StoreFrameNumber(s, d, a, n++);
    const QList<QByteArray> lines = linesOf(state.objectDescription());
    ASSERT_EQ(lines.size(), 98);
    for (int s = 1; s <= 6; ++s)
        for (int d = 1; d <= 4; ++d)
            for (int a = 1; a <= 4; ++a) {
                // Slot is the slowest index and animation the fastest. Entry (2, 3, 4) gives 3 +
                // 16 + 8 + 3 = 30, and (6, 4, 4) gives 98.
                const int line = 3 + 16 * (s - 1) + 4 * (d - 1) + (a - 1);
                EXPECT_EQ(lines[line - 1], state.entry(s, d, a).toLatin1()) << line;
                EXPECT_EQ(lines[line - 1].toInt(), 100 + line - 3) << line;
            }
}

TEST_F(ActiveObjectStateTest, NumbersAreStoredAsTheirDecimalText) {
    struct Row {
        std::int32_t n;
        const char* text;
        std::int64_t index;
    };
    // The index is the number less one. For the smallest 32-bit number that is -2147483649, which
    // no longer fits in 32 bits, hence the 64-bit column.
    const Row rows[] = {{0, "0", -1},
                        {3, "3", 2},
                        {-3, "-3", -4},
                        {1, "1", 0},
                        {2147483647, "2147483647", 2147483646},
                        {-2147483647 - 1, "-2147483648", -2147483649LL}};
    for (const Row& row : rows) {
        state.StoreFrameNumber(4, 2, 3, row.n);
        EXPECT_EQ(state.entry(4, 2, 3), QString::fromLatin1(row.text));
        EXPECT_EQ(state.FrameIndexOf(4, 2, 3), row.index) << row.text;
    }
}

TEST_F(ActiveObjectStateTest, StoringTwiceKeepsTheLastAndTouchesNothingElse) {
    state.StoreFrameNumber(3, 2, 1, 9);
    state.StoreFrameNumber(3, 2, 1, 4);
    const QList<QByteArray> lines = linesOf(state.objectDescription());
    for (int line = 3; line <= 98; ++line)
        EXPECT_EQ(lines[line - 1], line == 3 + 32 + 4 ? "4" : "0") << line;
}

TEST_F(ActiveObjectStateTest, FrameIndexTrimsAndRoundsHalvesToEven) {
    struct Row {
        const char* text;
        std::int64_t index;
    };
    // Rounding comes before the subtraction: "2.5" becomes 2, then 1, while subtracting first
    // would give 1.5 and round to 2. "-0.5" becomes 0, then -1; rounding halves away from zero
    // would end at -2.
    const Row rows[] = {{" 3 ", 2}, {"\t7\r\n", 6}, {"2.5", 1},
                        {"3.5", 3}, {"-0.5", -1},   {"0", -1}};
    for (const Row& row : rows) {
        // The text goes straight into the table because StoreFrameNumber takes whole numbers only.
        // The array counts from 0 and FrameIndexOf from 1, so [0][0][0] is entry (1, 1, 1).
        state.FrameTable[0][0][0] = QString::fromLatin1(row.text);
        EXPECT_EQ(state.FrameIndexOf(1, 1, 1), row.index) << row.text;
    }
    state.FrameTable[0][0][0] = QStringLiteral("seven");
    EXPECT_THROW(state.FrameIndexOf(1, 1, 1), ToolkitError);
}

TEST_F(ActiveObjectStateTest, ResetPutsEveryEntryBackToZero) {
    state.StoreFrameNumber(5, 4, 2, 8);
    state.ResetFrameTable();
    EXPECT_EQ(state.objectDescription(), expectedFile("", {}));
}

TEST_F(ActiveObjectStateTest, ASecondSaveReplacesTheWholeFile) {
    // The old content is far longer than the 298 bytes of a description with an empty path and
    // one-digit entries. Overwriting without cutting the file would leave a tail of x behind.
    folder.write("qwer.txt", QByteArray(5000, 'x'));
    state.StoreFrameNumber(1, 1, 2, 6);
    state.WriteObjectDescription();
    state.WriteObjectDescription();  // unchanged table, written again whole
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")), expectedFile("", {{4, "6"}}));
    state.StoreFrameNumber(1, 1, 2, 0);
    state.WriteObjectDescription();
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")), expectedFile("", {}));
}

TEST_F(ActiveObjectStateTest, PathIsWrittenAsTheFileSystemSpellsIt) {
    state.SourceFileName = QStringLiteral("/home/автор/спрайты/hero strip.bmp");
    state.WriteObjectDescription();
    const QByteArray bytes = readFile(folder.filePath("qwer.txt"));
    EXPECT_EQ(bytes, expectedFile(QFile::encodeName(state.SourceFileName), {}));
    // The check above uses the same Qt conversion for its expected value. These literal bytes pin
    // the result down to UTF-8, two bytes for each Cyrillic letter.
    EXPECT_TRUE(bytes.startsWith("/home/\xd0\xb0\xd0\xb2\xd1\x82\xd0\xbe\xd1\x80/"));
}

TEST_F(ActiveObjectStateTest, DeviceWriterGivesTheSameBytes) {
    state.SourceFileName = QStringLiteral("/tmp/strip.bmp");
    state.StoreFrameNumber(2, 1, 1, 3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    state.writeObjectDescription(&buffer);
    EXPECT_EQ(buffer.data(), expectedFile("/tmp/strip.bmp", {{19, "3"}}));
}

TEST_F(ActiveObjectStateTest, PathWithALineBreakIsRefusedAndNothingIsWritten) {
    // The earlier content shows whether the path is checked before the file is opened for writing;
    // a late check would leave it emptied.
    folder.write("qwer.txt", "earlier");
    // Either character alone must be refused. A line feed in the path would push the kind and
    // every entry one line down for a reader that counts lines.
    for (const QString& path :
         {QStringLiteral("/tmp/two\nlines.bmp"), QStringLiteral("/tmp/cr\r.bmp")}) {
        state.SourceFileName = path;
        try {
            state.WriteObjectDescription();
            ADD_FAILURE() << "a path with a line break was written";
        } catch (const ToolkitError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("перевод строки")));
            EXPECT_TRUE(error.message().contains(QStringLiteral("qwer.txt")));
        }
        EXPECT_EQ(readFile(folder.filePath("qwer.txt")), "earlier");
    }
}

TEST_F(ActiveObjectStateTest, FolderThatCannotBeWrittenRaisesNamingTheFile) {
    // A current directory that no longer exists: nothing can be created in it.
    const QString gone = folder.filePath("gone");
    QDir().mkpath(gone);
    // The order matters: the folder must be entered while it exists and removed afterwards, so
    // that the process is left standing in a deleted directory.
    QDir::setCurrent(gone);
    QDir().rmdir(gone);
    try {
        state.WriteObjectDescription();
        ADD_FAILURE() << "writing into a removed folder succeeded";
    } catch (const ToolkitError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("qwer.txt"))) << error.what();
    }
}

TEST_F(ActiveObjectStateTest, FailedWriteLeavesTheEarlierFileIntact) {
    // The disk refuses to grow any file past 64 bytes: the new file cannot be written whole.
    const QByteArray earlier = expectedFile("/earlier.bmp", {{50, "2"}});
    // This has to be written before the limit applies, as the earlier file is itself longer than
    // 64 bytes.
    folder.write("qwer.txt", earlier);
    bool raised = false;
    {
        // The limit lives in its own block, so it is gone before the results are checked. The
        // catch only records the outcome.
        FileSizeLimit limit(64);
        try {
            state.WriteObjectDescription();
        } catch (const ToolkitError& error) {
            raised = error.message().contains(QStringLiteral("qwer.txt"));
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(readFile(folder.filePath("qwer.txt")), earlier);
    // A partly written temporary file left beside the target under a visible name would appear
    // here as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"qwer.txt"});
}

// Frame geometry: width over count, halves to even; 64-bit, never overflowing.
TEST_F(ActiveObjectStateTest, FrameWidthRoundsHalvesToEven) {
    struct Row {
        int width;
        std::int32_t count;
        std::int64_t frameWidth;
    };
    // 250 / 4 = 62.5 goes down to 62, while 270 / 4 = 67.5 goes up to 68: the even neighbour wins.
    // A negative count gives a negative width rather than an error.
    const Row rows[] = {{300, 5, 60},   {250, 4, 62},   {270, 4, 68},         {300, 10, 30},
                        {300, 1000, 0}, {300, -5, -60}, {300, 2147483647, 0}, {7, 2, 4}};
    for (const Row& row : rows) {
        state.SourceStrip.SetSize(row.width, 40);
        EXPECT_EQ(state.FrameWidth(row.count), row.frameWidth) << row.width << "/" << row.count;
        EXPECT_EQ(state.FrameHeight(), 40);
    }
}

TEST_F(ActiveObjectStateTest, FrameCountZeroIsADivisionError) {
    state.SourceStrip.SetSize(300, 40);
    EXPECT_THROW(state.FrameWidth(0), DivisionByZeroError);
    EXPECT_THROW(state.FrameRect(0, 0), DivisionByZeroError);
    ActiveObjectState noStrip;
    // With no strip the width is zero too, yet the zero count must still raise instead of yielding
    // an empty frame.
    EXPECT_THROW(noStrip.FrameWidth(0), DivisionByZeroError);
}

TEST_F(ActiveObjectStateTest, FrameRectangles) {
    state.SourceStrip.SetSize(300, 40);
    // Frames count from 0 here. 300 / 5 = 60, so frame 2 spans 2 * 60 = 120 to 180.
    EXPECT_EQ(state.FrameRect(2, 5), Rect(120, 0, 180, 40));
    EXPECT_EQ(state.FrameRect(0, 5), Rect(0, 0, 60, 40));
    EXPECT_EQ(state.FrameRect(4, 5), Rect(240, 0, 300, 40));
    // Partly beyond the right edge: kept as it is, the missing pixels read white.
    state.SourceStrip.SetSize(270, 40);
    // The rounded width is 68, so frame 3 runs from 204 to 272, two pixels past the strip's 270.
    EXPECT_EQ(state.FrameRect(3, 4), Rect(204, 0, 272, 40));
    // Wholly beyond the edge, even far beyond 32 bits: a column just past the edge.
    state.SourceStrip.SetSize(300, 40);
    EXPECT_EQ(state.FrameRect(5, 5), Rect(300, 0, 301, 40));
    EXPECT_EQ(state.FrameRect(2147483646, 5), Rect(300, 0, 301, 40));
    // INT64_MAX times the frame width of 300 would overflow even 64 bits, so the result must not
    // depend on that product.
    EXPECT_EQ(state.FrameRect(INT64_MAX, 1), Rect(300, 0, 301, 40));
    // Empty frames draw nothing: negative count, more frames than pixels, no strip.
    EXPECT_TRUE(state.FrameRect(0, -5).isEmpty());
    // 300 / 1000 rounds to a width of 0, which makes the rectangle empty.
    EXPECT_TRUE(state.FrameRect(0, 1000).isEmpty());
    ActiveObjectState noStrip;
    EXPECT_TRUE(noStrip.FrameRect(0, 5).isEmpty());
}

TEST(ActiveObjectModule, OneStateIsSharedUntilReset) {
    // The state is shared by the whole process, so the test clears whatever earlier code left
    // before relying on it.
    resetActiveObjectState();
    activeObjectState().StoreFrameNumber(1, 1, 1, 4);
    activeObjectState().SourceFileName = QStringLiteral("/a.bmp");
    EXPECT_EQ(activeObjectState().entry(1, 1, 1), QStringLiteral("4"));
    resetActiveObjectState();
    EXPECT_EQ(activeObjectState().entry(1, 1, 1), QStringLiteral("0"));
    EXPECT_TRUE(activeObjectState().SourceFileName.isEmpty());
    EXPECT_TRUE(activeObjectState().SourceStrip.isEmpty());
}

}  // namespace
