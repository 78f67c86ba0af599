// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixel semantics of the canvas: what each operation writes, and nothing else.
#include "toolkit/core/tcanvas.h"

#include <gtest/gtest.h>

namespace {

// Draws on small in-memory pictures and compares the whole result, so a stray pixel fails a test
// as surely as a missing one. Expected pictures are typed as rows of characters, and both sides
// are turned into text before comparing, which makes a failure readable. A canvas takes a pointer
// to its picture, so the picture is declared first and read directly after drawing. Rectangles are
// left, top, right, bottom, with right and bottom outside the area.
constexpr QRgb W = 0xffffffffu;
constexpr QRgb K = 0xff000000u;
constexpr QRgb R = 0xffff0000u;

QImage white(int width, int height) {
    // A new QImage has undefined pixels until filled. In this format pixel() reports alpha 0xff,
    // so the colour constants carry it too.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(W);
    return image;
}

// A picture as rows of characters: '.' white, 'X' black, 'r' red.
QImage mask(std::initializer_list<const char*> rows) {
    const int height = int(rows.size());
    // The first row sets the width, so the list must not be empty and each further row must be at
    // least as long. Characters other than 'X' and 'r' come out white.
    const int width = int(strlen(*rows.begin()));
    QImage image = white(width, height);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, row[x] == 'X' ? K : row[x] == 'r' ? R : W);
        ++y;
    }
    return image;
}

std::string show(const QImage& image) {
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A colour outside the three becomes '?', which a picture made by mask() cannot give,
            // so a blended pixel never matches.
            text += p == K ? 'X' : p == W ? '.' : p == R ? 'r' : '?';
        }
        text += '\n';
    }
    return text;
}

#define EXPECT_PICTURE(image, ...) EXPECT_EQ(show(image), show(mask({__VA_ARGS__})))

struct RectangleCase {
    const char* name;
    int l, t, r, b;
    std::vector<const char*> expected;  // 6 x 5 picture
    friend void PrintTo(const RectangleCase& c, std::ostream* out) { *out << c.name; }
};

class RectangleTest : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleTest, OutlineOnBorderPixelsInsideInBrush) {
    const RectangleCase& c = GetParam();
    QImage image = white(6, 5);
    TCanvas canvas(&image);
    canvas.setBrushColor(R);
    canvas.Rectangle(c.l, c.t, c.r, c.b);
    QImage expected = white(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const char ch = c.expected[y][x];
            expected.setPixel(x, y, ch == 'X' ? K : ch == 'r' ? R : W);
        }
    EXPECT_EQ(show(image), show(expected)) << c.name;
}

// The first row paints columns 1 to 4 and rows 1 to 3. A clipped side loses its border: with right
// = 7 the line belongs in column 6, off the picture, so the inside runs to the edge. With the
// corner at -1 the top and left lines vanish.
INSTANTIATE_TEST_SUITE_P(
    Canvas, RectangleTest,
    ::testing::Values(
        RectangleCase{"inside", 1, 1, 5, 4, {"......", ".XXXX.", ".XrrX.", ".XXXX.", "......"}},
        RectangleCase{"right and bottom exclusive",
                      0,
                      0,
                      2,
                      2,
                      {"XX....", "XX....", "......", "......", "......"}},
        RectangleCase{"clipped right, no closing line",
                      3,
                      1,
                      7,
                      4,
                      {"......", "...XXX", "...Xrr", "...XXX", "......"}},
        RectangleCase{"clipped at negative corner",
                      -1,
                      -1,
                      3,
                      3,
                      {"rrX...", "rrX...", "XXX...", "......", "......"}},
        RectangleCase{"one pixel", 2, 2, 3, 3, {"......", "......", "..X...", "......", "......"}},
        RectangleCase{
            "empty width", 2, 1, 2, 4, {"......", "......", "......", "......", "......"}},
        RectangleCase{"inverted", 4, 3, 1, 1, {"......", "......", "......", "......", "......"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must still differ after
        // the change; "one pixel" becomes one_pixel.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Canvas, LineLeavesOutItsEndPoint) {
    QImage image = white(6, 4);
    TCanvas canvas(&image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 0);
    canvas.MoveTo(0, 3);
    canvas.LineTo(3, 0);
    // The diagonal paints (0,3), (1,2) and (2,1); the black at (3,0) comes from the first line.
    // The pen still moves to the end point.
    EXPECT_PICTURE(image, "XXXXX.", "..X...", ".X....", "X.....");
    EXPECT_EQ(canvas.penPos(), QPoint(3, 0));
}

TEST(Canvas, LineOffThePictureIsClipped) {
    QImage image = white(3, 3);
    TCanvas canvas(&image);
    canvas.MoveTo(-5, 1);
    canvas.LineTo(10, 1);
    EXPECT_PICTURE(image, "...", "XXX", "...");
}

TEST(Canvas, DrawCopiesAtOwnSizeClipped) {
    QImage image = white(4, 3);
    TCanvas canvas(&image);
    canvas.Draw(2, 1, mask({"Xr.", "rXr", "XXX"}));
    EXPECT_PICTURE(image, "....", "..Xr", "..rX");
}

TEST(Canvas, StretchedCopyPicksNearestSourcePixels) {
    QImage source = mask({"Xr", "r."});
    QImage image = white(5, 4);
    TCanvas from(&source), canvas(&image);
    canvas.CopyRect(Rect(0, 0, 4, 4), from, Rect(0, 0, 2, 2));
    EXPECT_PICTURE(image, "XXrr.", "XXrr.", "rr...", "rr...");
}

TEST(Canvas, ShrinkingCopyTakesEveryOtherPixel) {
    QImage source = mask({"XrXr", "....", "rXrX", "...."});
    QImage image = white(2, 2);
    TCanvas from(&source), canvas(&image);
    canvas.CopyRect(Rect(0, 0, 2, 2), from, Rect(0, 0, 4, 4));
    // Target 1 reads source 2 in both directions, so the white rows are skipped. Averaging would
    // show as '?'.
    EXPECT_PICTURE(image, "XX", "rr");
}

TEST(Canvas, CopyReplacesAndReadsWhiteOutsideSource) {
    QImage source = mask({"XX", "XX"});
    QImage image = mask({"rrr", "rrr", "rrr"});
    TCanvas from(&source), canvas(&image);
    canvas.CopyRect(Rect(0, 0, 3, 3), from, Rect(1, 1, 4, 4));
    // Only source pixel (1,1) exists, landing at (0,0); the other eight are written white over the
    // red.
    EXPECT_PICTURE(image, "X..", "...", "...");
}

TEST(Canvas, EmptyRectanglesCopyNothing) {
    QImage source = mask({"XX", "XX"});
    QImage image = white(3, 3);
    TCanvas from(&source), canvas(&image);
    canvas.CopyRect(Rect(0, 0, 0, 3), from, Rect(0, 0, 2, 2));
    canvas.CopyRect(Rect(0, 0, 3, 3), from, Rect(1, 1, 1, 2));
    canvas.CopyRect(Rect(2, 2, 1, 1), from, Rect(0, 0, 2, 2));
    EXPECT_PICTURE(image, "...", "...", "...");
}

TEST(Canvas, CopyClippedAtDestinationEdges) {
    QImage source = mask({"Xr", "rX"});
    QImage image = white(3, 3);
    TCanvas from(&source), canvas(&image);
    canvas.CopyRect(Rect(-2, -2, 2, 2), from, Rect(0, 0, 2, 2));
    // The scale comes from the unclipped 4 by 4 target: columns 0 and 1 are its third and fourth,
    // so both read source column 1. Clipping first would show the whole source.
    EXPECT_PICTURE(image, "XX.", "XX.", "...");
}

TEST(Canvas, SameSizeCopyClipsBothSidesAndReadsWhiteBeyondTheSource) {
    QImage source = mask({"Xr", "rX"});
    QImage image = mask({"rrrr", "rrrr", "rrrr"});
    TCanvas from(&source), canvas(&image);
    // Three columns wide from x = -1: the first lands off the picture, the third lies beyond
    // the source's right edge; the third row lies beyond its bottom.
    canvas.CopyRect(Rect(-1, 0, 2, 3), from, Rect(0, 0, 3, 3));
    EXPECT_PICTURE(image, "r.rr", "X.rr", "..rr");
}

TEST(Canvas, CopyOntoItselfReadsTheOldPicture) {
    QImage image = mask({"Xr.", "...", "..."});
    TCanvas canvas(&image);
    // Source and target overlap in column 1. Copying in place from left to right would read the X
    // just written there and give XXX.
    canvas.CopyRect(Rect(1, 0, 3, 1), canvas, Rect(0, 0, 2, 1));
    EXPECT_PICTURE(image, "XXr", "...", "...");
}

}  // namespace
