// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/tfreventseditor.h"

#include <QMenu>

#include "events/conditioncatalogue.h"
#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "studio/studiocontext.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/popup.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/tpanel.h"
#include "ui_tfreventseditor.h"

namespace {

constexpr int IconSize = 33;
constexpr int StripLeft = 201;  // where the "Все события" button ends
// Where condition row 1 stands; the row menu is placed by it even when the row is missing.
constexpr int FirstRowTop = 33;

// The strip's first seven icons are the condition categories' pictures; the spare ones after
// them all show event7.
QString stripFileName(int index) {
    const auto& categories = conditionCategories();
    if (index <= int(categories.size())) return "images/" + categories[index - 1].pictureFile;
    return QStringLiteral("images/event7.bmp");
}

}  // namespace

TFrEventsEditor::TFrEventsEditor(QWidget* parent) : TFrame(parent), ui(new Ui::TFrEventsEditor) {
    ui->setupUi(client());
    fitToControls();
    connect(ui->SpeedButton1, &TSpeedButton::MouseDown, this,
            guard::handler(this, &TFrEventsEditor::SpeedButton1MouseDown));
    connect(ui->N1, &QAction::triggered, this, guard::handler(this, &TFrEventsEditor::N1Click));
    connect(ui->Panel1, &TPanel::ContextMenuKey, this,
            guard::handler(this, &TFrEventsEditor::Panel1ContextMenuKey));
    connect(ui->Panel1, &TPanel::ItemPressed, this,
            guard::handler(this, &TFrEventsEditor::Panel1ItemPressed));
}

TFrEventsEditor::~TFrEventsEditor() {
    delete ui;
}

void TFrEventsEditor::start() {
    EventsEditorState& state = eventsEditorState();
    state.EventIconFolder = QString();
    for (int i = 1; i <= EventTableSize; ++i)
        state.EventIconPaths[i] = state.EventIconFolder + stripFileName(i);

    // A picture that cannot be read stops the strip at its button: the error goes on to the
    // main window's creation handler, which reports it.
    for (int i = 1; i <= EventTableSize; ++i) {
        auto* button = new TSpeedButton(ui->Panel1);
        state.EventButtons[i] = button;
        button->setGeometry(IconSize * (i - 1) + StripLeft, 0, IconSize, IconSize);
        // The spare icons are told apart by their place among the spares.
        const int categories = int(conditionCategories().size());
        button->setAccessibleName(
            i <= categories ? conditionCategoryName(i)
                            : QStringLiteral("Свободный значок условия %1").arg(i - categories));
        button->show();
        button->LoadGlyph(state.EventIconPaths[i]);
    }
    ui->Panel1->resize(state.EventButtons[EventTableSize]->x() + 35, ui->Panel1->height());

    auto* rowButton = new TSpeedButton(ui->Panel1);
    state.RowButtons[1] = rowButton;
    rowButton->setGeometry(0, FirstRowTop, IconSize, IconSize);
    rowButton->setText(QStringLiteral("1"));
    connect(rowButton, &TSpeedButton::MouseDown, this,
            guard::handler(this, &TFrEventsEditor::SpeedButton1MouseDown));
    rowButton->show();

    auto* rowLabel = new QLabel(ui->Panel1);
    state.RowLabels[1] = rowLabel;
    rowLabel->move(40, 43);
    rowLabel->setText(QStringLiteral("Новое условие"));
    rowLabel->adjustSize();
    rowLabel->show();

    // The keyboard walks "Все события", the strip and the row's button as one stop of Tab.
    QList<QWidget*> items{ui->SpeedButton1};
    for (int i = 1; i <= EventTableSize; ++i) items.append(state.EventButtons[i]);
    items.append(rowButton);
    ui->Panel1->setKeyboardReachable(true);
    ui->Panel1->setKeyboardItems(items);
    ui->Panel1->setAccessibleName(QStringLiteral("Условия"));
}

// From the keyboard the menu stands where a press in the middle of the item would put it, and
// opens only where a press opens it: on "Все события" and the row's button, not on an icon.
void TFrEventsEditor::Panel1ContextMenuKey(QWidget* item) {
    if (!item || (item != ui->SpeedButton1 && item != eventsEditorState().RowButtons[1])) return;
    SpeedButton1MouseDown(Qt::LeftButton, {}, item->width() / 2, item->height() / 2);
}

// Space or Enter does what a press does.
void TFrEventsEditor::Panel1ItemPressed(QWidget* item) {
    Panel1ContextMenuKey(item);
}

void TFrEventsEditor::SpeedButton1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    // The menu stands by row 1 whichever button was pressed, measured from the main window's
    // own place; neither button's Left nor the window's frame enters.
    const TSpeedButton* row = eventsEditorState().RowButtons[1];
    const int rowTop = row ? row->y() : FirstRowTop;
    const QPoint main = studio::mainWindowPlace();
    const QPoint point(main.x() + X, main.y() + y() + rowTop + Y);
    popup::open(ui->PopupMenu1, point);
}

void TFrEventsEditor::N1Click() {
    Application->CreateForm(fmNewEvent);
    fmNewEvent->ShowModal();
}
