// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fragmentcolours.h"

#include <gtest/gtest.h>
#include <QImage>
#include <vector>

namespace {

using Colour = FragmentColours::Colour;

struct Named {
    QRgb pixel;
    const char* word;
};

// Pixels of every basic colour, as a person would name them.
const Named kPixels[] = {
    {qRgb(255, 255, 255), "белый"},
    {qRgb(240, 240, 235), "белый"},
    {qRgb(0, 0, 0), "чёрный"},
    {qRgb(25, 20, 30), "чёрный"},
    {qRgb(128, 128, 128), "серый"},
    {qRgb(90, 100, 95), "серый"},
    {qRgb(220, 20, 30), "красный"},
    {qRgb(120, 0, 0), "красный"},
    {qRgb(255, 140, 0), "оранжевый"},
    {qRgb(240, 120, 40), "оранжевый"},
    {qRgb(250, 220, 20), "жёлтый"},
    {qRgb(255, 255, 0), "жёлтый"},
    {qRgb(30, 160, 40), "зелёный"},
    {qRgb(120, 200, 60), "зелёный"},
    {qRgb(0, 100, 0), "зелёный"},
    {qRgb(100, 200, 240), "голубой"},
    {qRgb(135, 206, 235), "голубой"},
    {qRgb(20, 40, 200), "синий"},
    {qRgb(0, 0, 128), "синий"},
    {qRgb(130, 40, 180), "фиолетовый"},
    {qRgb(90, 20, 120), "фиолетовый"},
    {qRgb(255, 150, 190), "розовый"},
    {qRgb(255, 200, 200), "розовый"},
    {qRgb(230, 60, 160), "розовый"},
    {qRgb(120, 70, 20), "коричневый"},
    {qRgb(110, 80, 40), "коричневый"},
    {qRgba(0, 0, 0, 0), "прозрачный"},
    {qRgba(220, 20, 30, 60), "прозрачный"},
    {qRgba(220, 20, 30, 200), "красный"},
};

TEST(FragmentColours, EachPixelIsNamedByABasicColour) {
    for (const Named& named : kPixels) {
        EXPECT_EQ(FragmentColours::word(FragmentColours::colourOf(named.pixel)),
                  QString::fromUtf8(named.word))
            << std::hex << named.pixel;
    }
}

// A fragment of 2 x 2 pixels, read left to right and top to bottom, and its words.
struct Fragment {
    std::vector<QRgb> pixels;
    const char* words;
};

constexpr QRgb kRed = qRgb(220, 20, 30), kBlue = qRgb(20, 40, 200), kYellow = qRgb(250, 220, 20),
               kWhite = qRgb(255, 255, 255), kGrey = qRgb(128, 128, 128),
               kClear = qRgba(0, 0, 0, 0);

const Fragment kFragments[] = {
    {{kRed, kRed, kRed, kRed}, "красный"},
    {{kBlue, kBlue, kBlue, kYellow}, "синий и жёлтый"},
    {{kYellow, kBlue, kBlue, kBlue}, "синий и жёлтый"},  // the larger first, wherever it lies
    {{kClear, kClear, kClear, kClear}, "прозрачный"},
    {{kWhite, kGrey, kRed, kWhite}, "белый, серый и красный"},
    {{kBlue, kClear, kClear, kBlue}, "синий и прозрачный"},  // a tie: in the table's order
};

// The fragments side by side in one sheet with an alpha channel, as a PNG sheet is read.
QImage sheetOf(const std::vector<Fragment>& fragments) {
    QImage sheet(int(fragments.size()) * 2, 2, QImage::Format_ARGB32);
    for (std::size_t k = 0; k < fragments.size(); ++k)
        for (int i = 0; i < 4; ++i)
            sheet.setPixel(int(k) * 2 + i % 2, i / 2, fragments[k].pixels[std::size_t(i)]);
    return sheet;
}

TEST(FragmentColours, EachFragmentIsToldByTheColoursThatCoverMostOfIt) {
    const std::vector<Fragment> fragments(std::begin(kFragments), std::end(kFragments));
    const QImage sheet = sheetOf(fragments);
    Fragments split;
    split.split(sheet.width(), sheet.height(), int(fragments.size()), 1);
    FragmentColours colours;
    colours.describe(sheet.convertToFormat(QImage::Format_RGB32),
                     sheet.convertToFormat(QImage::Format_Alpha8), split);
    for (std::size_t k = 0; k < fragments.size(); ++k)
        EXPECT_EQ(colours.words(int(k) + 1), QString::fromUtf8(fragments[k].words)) << k + 1;
    EXPECT_EQ(colours.words(0), QString());
    EXPECT_EQ(colours.words(int(fragments.size()) + 1), QString());
}

TEST(FragmentColours, AnOpaqueSheetHasNoTransparentWordAndANewSplitNewWords) {
    // Left half red, right half blue; the transparent pixels' colour counts without an alpha.
    QImage sheet(4, 2, QImage::Format_RGB32);
    sheet.fill(kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) sheet.setPixel(x, y, kBlue);
    Fragments split;
    split.split(4, 2, 2, 1);
    FragmentColours colours;
    colours.describe(sheet, QImage(), split);
    EXPECT_EQ(colours.words(1), QStringLiteral("красный"));
    EXPECT_EQ(colours.words(2), QStringLiteral("синий"));
    // One fragment of the whole sheet: half and half. Fragment 2 of the old split is gone.
    split.split(4, 2, 1, 1);
    colours.describe(sheet, QImage(), split);
    EXPECT_EQ(colours.words(1), QStringLiteral("красный и синий"));
    EXPECT_EQ(colours.words(2), QString());
}

TEST(FragmentColours, APartOverhangingTheSheetCountsForNothing) {
    // A sheet of 3 pixels split in 2 gives fragments of 2 (1.5 rounded to even): the second
    // overhangs the sheet by one pixel, white in no picture.
    QImage sheet(3, 1, QImage::Format_RGB32);
    sheet.fill(kWhite);
    sheet.setPixel(2, 0, kBlue);
    Fragments split;
    split.split(3, 1, 2, 1);
    ASSERT_EQ(split.FragmentRects(2), Rect(2, 0, 4, 1));
    FragmentColours colours;
    colours.describe(sheet, QImage(), split);
    EXPECT_EQ(colours.words(1), QStringLiteral("белый"));
    EXPECT_EQ(colours.words(2), QStringLiteral("синий"));
}

}  // namespace
