// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/tfmnewevent.h"

#include <QMenu>
#include <utility>

#include "events/conditioncatalogue.h"
#include "events/eventseditorstate.h"
#include "studio/studiocontext.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/popup.h"
#include "toolkit/widgets/timage.h"
#include "ui_tfmnewevent.h"

TfmNewEvent* fmNewEvent = nullptr;

TfmNewEvent::TfmNewEvent(QWidget* parent) : TForm(parent), ui(new Ui::TfmNewEvent) {
    ui->setupUi(this);
    setOuterBounds(417, 233, 541, 355);

    // The group box stands out in the button-highlight colour instead of the window's face.
    QPalette palette = ui->GroupBox1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Light));
    ui->GroupBox1->setPalette(palette);
    ui->GroupBox1->setAutoFillBackground(true);

    buildMenus();

    connect(ui->imEvent1, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent1MouseUp));
    connect(ui->imEvent2, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent2MouseUp));
    connect(ui->imEvent3, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent3MouseUp));
    connect(ui->imEvent4, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent4MouseUp));
    connect(ui->imEvent5, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent5MouseUp));
    connect(ui->imEvent6, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imEvent6MouseUp));
    connect(ui->imevent7, &TImage::MouseUp, this,
            guard::handler(this, &TfmNewEvent::imevent7MouseUp));

    // Names for screen readers and UI automation: the category each picture opens. Tab
    // reaches each picture; Space, Enter, the Menu key or Shift+F10 open its menu.
    for (int category = 1; category <= 7; ++category) {
        TImage* image = categoryImage(category);
        image->setAccessibleName(conditionCategoryName(category));
        image->setKeyboardReachable(true);
        connect(image, &TImage::KeyDown, this, [this, category](int key, Qt::KeyboardModifiers s) {
            guard::run([&] { categoryKeyDown(category, key, s); });
        });
    }
}

TfmNewEvent::~TfmNewEvent() {
    delete ui;
}

void TfmNewEvent::buildMenus() {
    for (const Condition& condition : conditionCatalogue()) {
        QAction* action = categoryMenu(condition.category)->addAction(condition.caption);
        action->setObjectName(condition.item);
    }
    const std::pair<const char*, QAction**> members[] = {
        {"N1", &N1},   {"N2", &N2},   {"N4", &N4},   {"N5", &N5},   {"N6", &N6},   {"N7", &N7},
        {"N8", &N8},   {"N9", &N9},   {"N10", &N10}, {"N11", &N11}, {"N12", &N12}, {"N13", &N13},
        {"N14", &N14}, {"N15", &N15}, {"N16", &N16}, {"N17", &N17}, {"N18", &N18}, {"N19", &N19},
    };
    for (const auto& [name, member] : members) *member = findChild<QAction*>(name);
}

TImage* TfmNewEvent::categoryImage(int category) const {
    TImage* const images[] = {ui->imEvent1, ui->imEvent2, ui->imEvent3, ui->imEvent4,
                              ui->imEvent5, ui->imEvent6, ui->imevent7};
    return images[category - 1];
}

QMenu* TfmNewEvent::categoryMenu(int category) const {
    QMenu* const menus[] = {ui->PopupMenu1, ui->PopupMenu2, ui->PopupMenu3, ui->PopupMenu4,
                            ui->PopupMenu5, ui->PopupMenu6, ui->PopupMenu7};
    return menus[category - 1];
}

void TfmNewEvent::FormCreate() {
    // The working directory is taken as typed: nothing is added or removed at the join, so an
    // empty one reads from /images and "/" gives "//images".
    EventsEditorState& state = eventsEditorState();
    state.ConditionIconFolder = studio::workingFolder();
    for (const ConditionCategory& category : conditionCategories())
        categoryImage(category.number)
            ->LoadPicture(state.ConditionIconFolder + "/images/" + category.pictureFile);
}

void TfmNewEvent::categoryKeyDown(int category, int key, Qt::KeyboardModifiers shift) {
    shift &= ~Qt::KeypadModifier;
    const bool press = !shift && (key == Qt::Key_Space || key == Qt::Key_Return ||
                                  key == Qt::Key_Enter || key == Qt::Key_Menu);
    const bool menu = shift == Qt::ShiftModifier && key == Qt::Key_F10;
    if (!press && !menu) return;
    // Placed as a press in the middle of the picture would place it.
    const TImage* image = categoryImage(category);
    openCategoryMenu(category, image->width() / 2, image->height() / 2);
}

void TfmNewEvent::openCategoryMenu(int category, int X, int Y) {
    // Placed from the dialog's own place on screen, wherever the author has moved it; the
    // title bar and the group box's frame do not enter.
    const TImage* image = categoryImage(category);
    const QPoint point(Left() + ui->GroupBox1->x() + image->x() + X,
                       Top() + ui->GroupBox1->y() + image->y() + Y);
    popup::open(categoryMenu(category), point);
}

void TfmNewEvent::imEvent1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(1, X, Y);
}
void TfmNewEvent::imEvent2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(2, X, Y);
}
void TfmNewEvent::imEvent3MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(3, X, Y);
}
void TfmNewEvent::imEvent4MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(4, X, Y);
}
void TfmNewEvent::imEvent5MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(5, X, Y);
}
void TfmNewEvent::imEvent6MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(6, X, Y);
}
void TfmNewEvent::imevent7MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    openCategoryMenu(7, X, Y);
}
