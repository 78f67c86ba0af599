// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed corpus of every fuzz target, all made here: valid BMP pictures of every depth
// and compression (and the header kinds), PNG pictures of every colour type and bit depth, the
// shortest valid files, edge headers, and typical texts and paths.
//   fuzz_seeds <folder>   makes <folder>/<target>/<seed> for each target
#include "tests/support/core/bmpfixtures.h"
#include "tests/support/core/pngfixtures.h"

#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QtEndian>
#include <cstdint>
#include <cstdio>

namespace {

QString gOut;

void put(const char* target, const char* name, const QByteArray& bytes) {
    const QString folder = gOut + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

using namespace bmpfixtures;

QImage gradient(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                qRgba(x * 255 / width, y * 255 / height, (x ^ y) * 16 & 0xff, 255 - x * 8 % 256));
    return image.convertToFormat(format);
}

QByteArray written(const QImage& image, const char* format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write a %s seed\n", format);
        std::exit(1);
    }
    return buffer.data();
}

void bmpSeeds() {
    const quint32 red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, white = 0xffffff;
    put("bmp", "24bit",
        bmp(2, 2, 24, 0, {}, bytes({0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0})));
    put("bmp", "24bit-topdown",
        bmp(2, -2, 24, 0, {}, bytes({0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0})));
    put("bmp", "24bit-padded", bmp(3, 1, 24, 0, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0})));
    put("bmp", "32bit", bmp(2, 1, 32, 0, {}, bytes({255, 0, 0, 0, 0, 255, 0, 0})));
    put("bmp", "32bit-bitfields",
        bmp(1, 1, 32, 3, {}, bytes({1, 2, 3, 4}), 40, {0xff0000, 0xff00, 0xff}));
    put("bmp", "16bit-555", bmp(2, 1, 16, 0, {}, bytes({0x1f, 0x00, 0x00, 0x7c})));
    put("bmp", "16bit-565-bitfields",
        bmp(2, 1, 16, 3, {}, bytes({0x1f, 0x00, 0x00, 0xf8}), 40, {0xf800, 0x07e0, 0x001f}));
    put("bmp", "8bit", bmp(3, 2, 8, 0, {red, green, blue}, bytes({0, 1, 2, 0, 2, 1, 0, 0})));
    put("bmp", "4bit", bmp(3, 1, 4, 0, {red, green, blue}, bytes({0x21, 0x00, 0, 0})));
    put("bmp", "1bit",
        bmp(3, 2, 1, 0, {white, red}, bytes({0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0})));
    // RLE8: a run, an absolute run of three (padded), a delta, end of line, end of bitmap.
    put("bmp", "rle8", bmp(8, 3, 8, 1, {red, green, blue}, bytes({2, 1, 0, 3, 0, 1, 2, 0, 0, 2,
                                                                  1, 1, 0, 0, 4, 2, 0, 0, 0, 1})));
    // RLE4: runs of alternating indices, an absolute run of four, end of line, end of bitmap.
    put("bmp", "rle4",
        bmp(8, 2, 4, 2, {red, green, blue},
            bytes({4, 0x12, 0, 4, 0x01, 0x20, 0, 0, 8, 0x21, 0, 1})));
    // RLE4 at an odd width: each row ends with a run one pixel past its end.
    put("bmp", "rle4-odd-width-overrun",
        bmp(11, 2, 4, 2, {red, green, blue}, bytes({12, 0x12, 0, 0, 10, 0x20, 2, 0x11, 0, 1})));
    // The same with absolute runs, one and two pixels past the row's end.
    put("bmp", "rle4-absolute-overrun",
        bmp(11, 2, 4, 2, {red, green, blue},
            bytes({0, 12, 0x12, 0x01, 0x20, 0x11, 0x22, 0x10, 0, 0}) +
                bytes({2, 0x21, 0, 11, 0x01, 0x20, 0x12, 0x01, 0x20, 0x10, 0, 1})));
    put("bmp", "v3-header-alpha",
        bmp(2, 1, 32, 3, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8}), 56,
            {0xff0000, 0xff00, 0xff, 0xff000000}));
    put("bmp", "v3-header-palette", bmp(3, 1, 8, 0, {red, green, blue}, bytes({2, 1, 0, 0}), 56));
    put("bmp", "v2-header",
        bmp(2, 1, 16, 3, {}, bytes({0x1f, 0, 0, 0xf8}), 52, {0xf800, 0x7e0, 0x1f}));
    put("bmp", "v4-header", bmp(1, 1, 24, 0, {}, bytes({10, 20, 30, 0}), 108));
    put("bmp", "v5-bitfields",
        bmp(1, 1, 32, 3, {}, bytes({1, 2, 3, 4}), 124, {0xff0000, 0xff00, 0xff, 0xff000000}));
    put("bmp", "core-24bit", coreBmp(1, 1, 24, {}, bytes({1, 2, 3, 0})));  // the shortest, 30 bytes
    put("bmp", "core-8bit", coreBmp(2, 1, 8, {red, blue}, bytes({0, 1, 0, 0})));
    put("bmp", "qt-written", written(gradient(16, 8, QImage::Format_RGB32), "bmp"));
    // Edge headers the reader must refuse: data one byte short, RLE without its end mark, no
    // data, no width, the largest and the lowest sizes, an RLE delta past the last row, a huge
    // RLE picture whose pixels are all skipped.
    QByteArray shortData = bmp(2, 2, 24, 0, {}, QByteArray(16, '\x7f'));
    shortData.chop(1);
    put("bmp", "edge-short", shortData);
    put("bmp", "edge-rle-unended", bmp(4, 1, 8, 1, {red}, bytes({4, 0, 0, 0})));
    put("bmp", "edge-no-data", bmp(1, 1, 24, 0, {}, QByteArray()));
    put("bmp", "edge-zero-width", bmp(0, 1, 24, 0, {}, QByteArray(4, '\0')));
    put("bmp", "edge-largest", bmp(0x7fffffff, 0x7fffffff, 32, 0, {}, QByteArray(4, '\0')));
    put("bmp", "edge-lowest-height", bmp(1, INT32_MIN, 24, 0, {}, QByteArray(4, '\0')));
    put("bmp", "edge-rle-delta-past-end", bmp(4, 2, 8, 1, {red}, bytes({0, 2, 0, 3, 0, 1})));
    put("bmp", "edge-rle-huge-ended", bmp(0x7fffffff, 0x7fffffff, 8, 1, {red}, bytes({0, 1})));
    // Pixel data counted from a bfOffBits that points into the palette: whole by that count,
    // 16 rows short after the palette (bottom-up, top-down, an RLE8 stream without its end).
    put("bmp", "edge-offset-in-palette", offsetInPaletteBmp(ShortRows::BottomUp));
    put("bmp", "edge-offset-in-palette-topdown", offsetInPaletteBmp(ShortRows::TopDown));
    put("bmp", "edge-rle8-offset-in-palette", offsetInPaletteBmp(ShortRows::Rle8));
}

void pngSeeds() {
    using namespace pngfixtures;
    const auto colours = [](int x, int y) {
        return QColor::fromRgb((x * 70) & 0xff, (y * 90) & 0xff, ((x + y) * 40) & 0xff,
                               255 - (x * 30 & 0x7f));
    };
    const auto twoColours = [](int x, int y) {
        return (x + y) % 2 ? QColor(Qt::black) : QColor(Qt::white);
    };
    put("png", "grey1", make(9, 3, Grey, 1, false, twoColours));
    put("png", "grey2", make(5, 2, Grey, 2, false, colours));
    put("png", "grey4", make(5, 2, Grey, 4, false, colours));
    put("png", "grey8", make(4, 3, Grey, 8, false, colours));
    put("png", "grey16", make(3, 2, Grey, 16, false, colours));
    put("png", "rgb8", make(4, 3, Rgb, 8, false, colours));
    put("png", "rgb16", make(3, 2, Rgb, 16, false, colours));
    put("png", "palette1", make(9, 2, Palette, 1, false, twoColours));
    put("png", "palette2", make(3, 1, Palette, 2, false, colours));
    put("png", "palette4", make(4, 3, Palette, 4, false, colours));
    put("png", "palette8", make(6, 5, Palette, 8, false, colours));
    put("png", "greyalpha8", make(3, 3, GreyAlpha, 8, false, colours));
    put("png", "greyalpha16", make(2, 2, GreyAlpha, 16, false, colours));
    put("png", "rgba8", make(4, 4, Rgba, 8, false, colours));
    put("png", "rgba16", make(2, 3, Rgba, 16, false, colours));
    put("png", "rgba8-interlaced", make(9, 9, Rgba, 8, true, colours));
    put("png", "palette4-interlaced", make(10, 7, Palette, 4, true, colours));
    put("png", "shortest", make(1, 1, Grey, 1, false, twoColours));
    // Ancillary chunks after the header: transparency, gamma, text.
    QByteArray withChunks = make(3, 1, Palette, 8, false, colours);
    const int afterPalette = withChunks.indexOf("IDAT") - 4;
    withChunks.insert(afterPalette, chunk("tRNS", bytes({0, 128, 255})) +
                                        chunk("gAMA", bytes({0, 0, 0xb1, 0x8f})) +
                                        chunk("tEXt", QByteArray("Title\0sheet", 11)));
    put("png", "palette8-trns-gama-text", withChunks);
    // A transparent colour in 16-bit RGB and 8-bit grey pictures, and the colour chunks
    // (gamma, chromaticities, sRGB, an ICC profile), each put right after the header.
    const auto withAfterHeader = [](QByteArray png, const QByteArray& chunks) {
        return png.insert(8 + 25, chunks);
    };
    put("png", "rgb16-trns",
        withAfterHeader(make(21, 21, Rgb, 16, false, colours), chunk("tRNS", QByteArray(6, '\0'))));
    put("png", "grey8-trns",
        withAfterHeader(make(5, 4, Grey, 8, true, colours), chunk("tRNS", bytes({0, 0}))));
    const QByteArray gama = chunk("gAMA", bytes({0, 0, 0xb1, 0x8f}));
    QByteArray chrm;
    for (quint32 v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u})
        chrm += QByteArray(4, '\0'), qToBigEndian(v, chrm.data() + chrm.size() - 4);
    put("png", "palette2-gama", withAfterHeader(make(14, 14, Palette, 2, false, colours), gama));
    put("png", "rgb8-gama-chrm",
        withAfterHeader(make(6, 5, Rgb, 8, false, colours), gama + chunk("cHRM", chrm)));
    put("png", "rgba8-srgb",
        withAfterHeader(make(6, 5, Rgba, 8, false, colours), chunk("sRGB", bytes({0})) + gama));
    const QByteArray profile = qCompress(QColorSpace(QColorSpace::SRgb).iccProfile()).mid(4);
    put("png", "palette8-iccp",
        withAfterHeader(make(6, 5, Palette, 8, false, colours),
                        chunk("iCCP", QByteArray("sRGB\0\0", 6) + profile)));
    // The image data split over two IDAT chunks.
    QByteArray split = make(4, 4, Rgb, 8, false, colours);
    const int idat = split.indexOf("IDAT") - 4;
    const quint32 length = qFromBigEndian<quint32>(split.constData() + idat);
    const QByteArray data = split.mid(idat + 8, length);
    split.replace(
        idat, 12 + int(length),
        chunk("IDAT", data.left(data.size() / 2)) + chunk("IDAT", data.mid(data.size() / 2)));
    put("png", "rgb8-two-idat", split);
    put("png", "qt-written-argb", written(gradient(16, 8, QImage::Format_ARGB32), "png"));
    put("png", "qt-written-indexed", written(gradient(8, 8, QImage::Format_Indexed8), "png"));
    // Edge files the loader must refuse: no IEND, cut in the data.
    QByteArray unended = make(2, 2, Rgb, 8, false, colours);
    unended.chop(12);
    put("png", "edge-no-iend", unended);
    QByteArray cut = make(2, 2, Rgb, 8, false, colours);
    cut.truncate(cut.indexOf("IDAT") + 6);
    put("png", "edge-cut-data", cut);
}

// Slot, direction, animation, strip width (two bytes) and height, then count and number texts.
QByteArray frameInput(int slot, int direction, int animation, int width, int height,
                      const char* count, const char* number) {
    return bytes({slot, direction, animation, width & 0xff, width >> 8, height}) + count + '\n' +
           number;
}

void frameNumberSeeds() {
    put("framenumber", "typical", frameInput(1, 0, 0, 300, 5, "5", "3"));
    put("framenumber", "rounds-up", frameInput(2, 1, 2, 270, 4, "4", "4"));
    put("framenumber", "zero-frame", frameInput(3, 2, 3, 300, 2, "5", "0"));
    put("framenumber", "negative", frameInput(4, 3, 1, 300, 2, "5", "-3"));
    put("framenumber", "beyond-strip", frameInput(5, 0, 0, 100, 3, "4", "7"));
    put("framenumber", "count-zero", frameInput(0, 0, 0, 64, 1, "0", "1"));
    put("framenumber", "count-negative", frameInput(0, 1, 1, 64, 1, "-2", "1"));
    put("framenumber", "extremes", frameInput(5, 3, 3, 4095, 7, "1", "2147483647"));
    put("framenumber", "lowest", frameInput(5, 3, 3, 4095, 7, "-2147483648", "-2147483648"));
    put("framenumber", "signs", frameInput(1, 1, 1, 10, 1, "+2", "+0012"));
    put("framenumber", "too-long", frameInput(1, 1, 1, 10, 1, "2", "99999999999"));
    put("framenumber", "not-a-number", frameInput(1, 1, 1, 10, 1, "5", "3x"));
    put("framenumber", "empty-strip", frameInput(1, 1, 1, 0, 0, "5", "1"));
}

QByteArray numbersInput(const QList<qint32>& numbers, const QByteArray& path) {
    QByteArray b;
    for (qint32 n : numbers) b += QByteArray(4, '\0'), qToLittleEndian(n, b.data() + b.size() - 4);
    return b + QByteArray("\xff\xff\xff\xff\xfe", 5) + path;
}

void descriptionSeeds() {
    put("description", "fresh", numbersInput({}, ""));
    put("description", "path-and-numbers",
        numbersInput({1, 2, 3, 4, 0, 0, 7}, "/home/author/strips/hero.bmp"));
    put("description", "cyrillic-path", numbersInput({12}, "/home/автор/ленты/герой.bmp"));
    QList<qint32> all;
    for (int i = 0; i < 96; ++i) all.append(i % 3 == 0 ? -i : i * 1000003);
    all[95] = INT32_MIN;
    all[94] = INT32_MAX;
    put("description", "every-entry", numbersInput(all, "/strips/all.bmp"));
    put("description", "line-break-in-path", numbersInput({1}, "/strips/two\nlines.bmp"));
    put("description", "return-in-path", numbersInput({1}, "/strips/a\r.bmp"));
    put("description", "odd-bytes-in-path", numbersInput({1}, "/strips/\xff\xfe\x01.bmp"));
}

void dirListSeeds() {
    const auto path = [](int missingDepth, const char* text) {
        return bytes({missingDepth}) + QByteArray(text);
    };
    put("dirlist", "deep", path(0xff, "/home/author/games/first"));
    put("dirlist", "root", path(0xff, "/"));
    put("dirlist", "empty", path(0xff, ""));
    put("dirlist", "missing-ancestor", path(2, "/srv/games/a/b"));
    put("dirlist", "relative", path(0xff, "games/first"));
    put("dirlist", "dots", path(0xff, "/a/./b/../c/.."));
    put("dirlist", "above-root", path(0xff, "/../.."));
    put("dirlist", "doubled-slashes", path(0xff, "//srv//games///"));
    put("dirlist", "cyrillic", path(0xff, "/home/автор/игры"));
    put("dirlist", "resource-like", path(0xff, ":/images"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    bmpSeeds();
    pngSeeds();
    frameNumberSeeds();
    descriptionSeeds();
    dirListSeeds();
    return 0;
}
