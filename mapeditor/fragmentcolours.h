// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What each fragment of a split shows, in words a screen reader can say: the basic colours
// that cover most of it ("синий и жёлтый"), each pixel named from a fixed table by its hue,
// lightness and saturation, and "прозрачный" where the sheet is transparent. Worked out once
// per split, so that a key on a grid only reads a word already made.
#pragma once

#include "mapeditor/fragments.h"

#include <QImage>
#include <QString>
#include <array>

class FragmentColours {
public:
    enum class Colour {
        White,
        Black,
        Grey,
        Red,
        Orange,
        Yellow,
        Green,
        LightBlue,
        Blue,
        Purple,
        Pink,
        Brown,
        Transparent,
    };
    static constexpr int ColourCount = int(Colour::Transparent) + 1;

    // The basic colour of one pixel; a pixel less than half opaque is transparent.
    static Colour colourOf(QRgb pixel);
    // The colour's word, as it stands beside "фрагмент": "синий", "прозрачный".
    static QString word(Colour colour);

    // Names the colours of fragments 1..FragmentCount() from the sheet's pixels and, where the
    // sheet has one, its alpha channel (Format_Alpha8 of the same size; a null image is opaque).
    // The part of a fragment that overhangs the sheet shows nothing and counts for nothing.
    void describe(const QImage& sheet, const QImage& alpha, const Fragments& fragments);
    // The words of fragment k: the colours covering at least a quarter of what it shows, the
    // largest first and three at most ("красный", "синий и жёлтый", "белый, серый и чёрный"),
    // or the largest one alone where none covers a quarter; empty for a fragment outside the
    // last split or showing nothing.
    QString words(int k) const;

private:
    std::array<QString, Fragments::TableSize> mWords{};
};
