// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue of conditions an event line can start with: seven categories, each shown by a
// picture and offering its conditions in a menu. The new condition dialog builds its menus
// from this table, and the events editor's icon strip shows the same seven pictures.
#pragma once

#include <QString>
#include <vector>

struct ConditionCategory {
    int number;           // 1..7, the order of the icons in the dialog
    QString pictureFile;  // file name inside a project's images folder
};

struct Condition {
    int category;     // the ConditionCategory::number it belongs to
    QString item;     // the menu item's name, N1 .. N19
    QString caption;  // what the author reads in the menu
};

// The seven categories in icon order. Category 7 shows "event8.bmp": "event7.bmp" is the
// picture of the strip's spare buttons, not of a category.
const std::vector<ConditionCategory>& conditionCategories();

// The category's name as screen readers announce its picture (number 1..7).
QString conditionCategoryName(int number);

// Every condition, one line each, grouped by category in menu order.
const std::vector<Condition>& conditionCatalogue();
