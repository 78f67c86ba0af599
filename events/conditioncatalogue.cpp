// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/conditioncatalogue.h"

// Fixed tables behind the new condition dialog, built on the first call and then handed out by
// reference, so callers share one copy that lasts until the program ends. The category number ties
// them together: TfmNewEvent uses it to pick the picture, the menu and the accessible name,
// subtracting 1 to index its own arrays without a range check, so a number outside 1..7 here would
// read past them.
const std::vector<ConditionCategory>& conditionCategories() {
    static const std::vector<ConditionCategory> categories = {
        {1, QStringLiteral("event1.bmp")}, {2, QStringLiteral("event2.bmp")},
        {3, QStringLiteral("event3.bmp")}, {4, QStringLiteral("event4.bmp")},
        {5, QStringLiteral("event5.bmp")}, {6, QStringLiteral("event6.bmp")},
        {7, QStringLiteral("event8.bmp")},
    };
    return categories;
}

// Row order matters within a category, because buildMenus appends each caption to its category's
// menu as it meets it: category 1 reads N1, N2, N19. The item becomes the action's object name,
// which buildMenus then looks up to fill the member of that name; renaming one here alone leaves
// that member null.
const std::vector<Condition>& conditionCatalogue() {
    // Item names keep the numbers they were given as conditions were added, so they are not
    // in menu order; "N3" was never used. The nine hyphens of category 2 are an ordinary
    // condition caption, not a separator.
    static const std::vector<Condition> catalogue = {
        {1, QStringLiteral("N1"), QStringLiteral("Всегда")},
        {1, QStringLiteral("N2"), QStringLiteral("Никогда")},
        {1, QStringLiteral("N19"), QStringLiteral("Сравнение двух значений")},
        {2, QStringLiteral("N14"), QStringLiteral("---------")},
        {3, QStringLiteral("N4"), QStringLiteral("Начало уровня")},
        {3, QStringLiteral("N5"), QStringLiteral("Конец уровня")},
        {4, QStringLiteral("N6"),
         QStringLiteral("Сравнение общего число объектов со значением...")},
        {4, QStringLiteral("N7"),
         QStringLiteral("Сравнение числа объектов в зоне со значением...")},
        {5, QStringLiteral("N8"), QStringLiteral("Нажатие на клавишу...")},
        {5, QStringLiteral("N9"), QStringLiteral("Двойное нажатие на клавишу...")},
        {5, QStringLiteral("N10"), QStringLiteral("Нажатие на любую клавишу")},
        {6, QStringLiteral("N11"), QStringLiteral("Сравнение скорости игрока со значением...")},
        {6, QStringLiteral("N12"), QStringLiteral("Сравнение числа жизней игрока со значением..")},
        {6, QStringLiteral("N13"), QStringLiteral("Когда число жизней игрока равно нулю")},
        {7, QStringLiteral("N15"), QStringLiteral("Каждую...")},
        {7, QStringLiteral("N16"), QStringLiteral("Таймер равен значению...")},
        {7, QStringLiteral("N17"), QStringLiteral("Таймер больше значения...")},
        {7, QStringLiteral("N18"), QStringLiteral("Таймер меньше значения...")},
    };
    return catalogue;
}

QString conditionCategoryName(int number) {
    static const char* const names[] = {
        "Условия: общие",      "Условия: разделитель", "Условия: уровень", "Условия: объекты",
        "Условия: клавиатура", "Условия: игрок",       "Условия: таймер",
    };
    // Numbers start at 1 and the array at 0, so 3 gives names[2], "Условия: уровень", while 0 or 8
    // gives a null string.
    if (number < 1 || number > int(std::size(names))) return QString();
    return QString::fromUtf8(names[number - 1]);
}
