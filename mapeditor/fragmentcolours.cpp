// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/fragmentcolours.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {

using Colour = FragmentColours::Colour;

// Hue bounds in degrees: each colour runs from the bound before it up to its own.
struct HueBand {
    int upTo;
    Colour colour;
};
// The search takes the first band whose bound exceeds the hue, so the bounds must ascend and are
// exclusive: 14 is Red, 15 already Orange. Red stands twice because its range wraps around 0.
constexpr HueBand kHues[] = {
    {15, Colour::Red},     {45, Colour::Orange},     {70, Colour::Yellow},
    {165, Colour::Green},  {200, Colour::LightBlue}, {255, Colour::Blue},
    {290, Colour::Purple}, {340, Colour::Pink},      {360, Colour::Red},
};

}  // namespace

FragmentColours::Colour FragmentColours::colourOf(QRgb pixel) {
    // This test comes first: below half opacity the RGB values have no say in the name.
    if (qAlpha(pixel) < 128) return Colour::Transparent;
    const QColor colour = QColor::fromRgb(pixel);
    const float lightness = colour.lightnessF();
    const float saturation = colour.hslSaturationF();
    // Near black and near white every hue looks alike; so does a hue too weak to see.
    if (lightness < 0.12f) return Colour::Black;
    if (lightness > 0.92f) return Colour::White;
    // Very dark or very light pixels need more saturation to keep their hue. At saturation 0.2 a
    // pixel of lightness 0.5 goes on to the hue table, while one of lightness 0.85 is named White
    // here.
    if (saturation < 0.15f || (saturation < 0.25f && (lightness < 0.25f || lightness > 0.8f))) {
        if (lightness < 0.25f) return Colour::Black;
        if (lightness > 0.8f) return Colour::White;
        return Colour::Grey;
    }
    // QColor reports -1 as the hue of a colour without one; the lower limit keeps the lookup
    // within 0..359.
    const int hue = std::max(colour.hslHue(), 0);
    Colour named = Colour::Red;
    for (const HueBand& band : kHues) {
        if (hue < band.upTo) {
            named = band.colour;
            break;
        }
    }
    // Dark orange and dark yellow are brown; light red is pink; light blue is голубой.
    if ((named == Colour::Orange || named == Colour::Yellow) && lightness < 0.38f)
        return Colour::Brown;
    // These shifts work on the name already found, so the band lookup has to be finished first.
    if (named == Colour::Red && lightness > 0.72f) return Colour::Pink;
    if (named == Colour::Blue && lightness > 0.7f) return Colour::LightBlue;
    return named;
}

QString FragmentColours::word(Colour colour) {
    switch (colour) {
        case Colour::White:
            return QStringLiteral("белый");
        case Colour::Black:
            return QStringLiteral("чёрный");
        case Colour::Grey:
            return QStringLiteral("серый");
        case Colour::Red:
            return QStringLiteral("красный");
        case Colour::Orange:
            return QStringLiteral("оранжевый");
        case Colour::Yellow:
            return QStringLiteral("жёлтый");
        case Colour::Green:
            return QStringLiteral("зелёный");
        case Colour::LightBlue:
            return QStringLiteral("голубой");
        case Colour::Blue:
            return QStringLiteral("синий");
        case Colour::Purple:
            return QStringLiteral("фиолетовый");
        case Colour::Pink:
            return QStringLiteral("розовый");
        case Colour::Brown:
            return QStringLiteral("коричневый");
        case Colour::Transparent:
            return QStringLiteral("прозрачный");
    }
    return {};
}

void FragmentColours::describe(const QImage& sheet, const QImage& alpha,
                               const Fragments& fragments) {
    // Emptying the whole table drops words left from an earlier, larger split, and fragments
    // skipped below stay without words.
    mWords.fill(QString());
    const QImage pixels = sheet.convertToFormat(QImage::Format_RGB32);
    // The mask is read with the sheet's own coordinates, so one of another size is ignored and the
    // sheet counts as opaque.
    const bool withAlpha = !alpha.isNull() && alpha.size() == pixels.size();
    // A sheet holds few distinct colours as a rule: each is named once.
    QHash<QRgb, Colour> named;
    for (int k = 1; k <= fragments.FragmentCount(); ++k) {
        const TRect rect = fragments.FragmentRects(k);
        // Clipping keeps the scan line reads inside the image. A fragment wholly beyond the sheet
        // gets an empty range and a total of 0.
        const int left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
        const int right = std::min(rect.Right, pixels.width());
        const int bottom = std::min(rect.Bottom, pixels.height());
        std::array<long long, ColourCount> counts{};
        for (int y = top; y < bottom; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            const uchar* opacity = withAlpha ? alpha.constScanLine(y) : nullptr;
            for (int x = left; x < right; ++x) {
                // Opacity is part of the key, so the same RGB value at two opacities is named
                // separately.
                const QRgb pixel = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                                         opacity ? opacity[x] : 255);
                auto found = named.constFind(pixel);
                if (found == named.constEnd()) found = named.insert(pixel, colourOf(pixel));
                ++counts[std::size_t(*found)];
            }
        }
        const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
        // With all counts at 0 the quarter test below would pass as 0 >= 0 and give three words to
        // a fragment that shows nothing.
        if (total == 0) continue;
        std::array<int, ColourCount> order{};
        std::iota(order.begin(), order.end(), 0);
        // The sort is stable, so colours with equal counts keep the order of the enum and the
        // wording doesn't vary between runs.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return counts[a] > counts[b]; });
        QStringList chosen{word(Colour(order[0]))};
        // Multiplying avoids a rounded quarter. Of 1024 pixels with 500 blue, 300 yellow and 224
        // green, yellow passes with 1200 and green stops the loop with 896, leaving "синий и
        // жёлтый".
        for (int i = 1; i < 3 && counts[order[i]] * 4 >= total; ++i)
            chosen.append(word(Colour(order[i])));
        QString text = chosen.first();
        for (int i = 1; i < chosen.size(); ++i)
            text +=
                (i + 1 == chosen.size() ? QStringLiteral(" и ") : QStringLiteral(", ")) + chosen[i];
        mWords[std::size_t(k)] = text;
    }
}

QString FragmentColours::words(int k) const {
    // The bounds check lets callers pass a cell's value unchecked; 0 and numbers past the table
    // give an empty string.
    return k > 0 && k < Fragments::TableSize ? mWords[std::size_t(k)] : QString();
}
