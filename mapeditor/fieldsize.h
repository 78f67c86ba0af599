// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The field dimensions worked out by "определить": the largest field that fits the field grid
// and the wanted size brought down to it in whole steps. A step is the sheet size over the
// column (row) count, truncated, while fragments are the same quotient rounded: the two differ
// by a pixel when the fraction is a half or more.
#pragma once

#include <QString>

class FieldSize {
public:
    struct Inputs {
        int sheetWidth = 0;
        int sheetHeight = 0;
        int columns = 1;  // the split's column and row counts as the boxes hold them now
        int rows = 1;
        int gridWidth = 0;  // the field grid's size in pixels
        int gridHeight = 0;
        int wantedWidth = 0;
        int wantedHeight = 0;
    };

    double StepWidth() const { return mStepWidth; }
    double StepHeight() const { return mStepHeight; }
    double MaxFieldWidth() const { return mMaxFieldWidth; }
    double MaxFieldHeight() const { return mMaxFieldHeight; }
    double FieldWidth() const { return mFieldWidth; }
    double FieldHeight() const { return mFieldHeight; }

    // Works out all six values. A step of 0 raises DivisionByZeroError once the steps are set,
    // before any of the four field values changes.
    void determine(const Inputs& in);

    // Texts after "макс." and "реал.", e.g. "868x651".
    QString maxText() const;
    QString realText() const;

    // The field grid's counts: whole steps of the real size, at least 1, at most 500.
    int columnCount() const { return countOf(mFieldWidth, mStepWidth); }
    int rowCount() const { return countOf(mFieldHeight, mStepHeight); }
    // The render picture's size: the real size rounded; a negative size gives 0.
    int imageWidth() const { return pixels(mFieldWidth); }
    int imageHeight() const { return pixels(mFieldHeight); }

private:
    static int countOf(double size, double step);
    static int pixels(double size);

    double mStepWidth = 0;
    double mStepHeight = 0;
    double mMaxFieldWidth = 0;
    double mMaxFieldHeight = 0;
    double mFieldWidth = 0;
    double mFieldHeight = 0;
};
