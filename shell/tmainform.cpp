// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/tmainform.h"

#include "events/tfreventseditor.h"
#include "frames/tfrleveleditor.h"
#include "frames/tfrscripteditor.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/tspeedbutton.h"

#include "ui_tfreventseditor.h"
#include "ui_tfrleveleditor.h"
#include "ui_tmainform.h"

// Switches one window between the scenario, level and events frames, and tells the editors the
// working folder and where the window stands. The constructor wires the toolbar and installs the
// window as the studio context; FormCreate() then picks the first frame and starts all three. The
// first three buttons change the visible frame and the caption together, while the last two open
// dialogs. FormCreate() reaches the window through Mainform, so that pointer must be set before it
// runs.
TMainform* Mainform = nullptr;

namespace {
const QString kScenarioCaption = QStringLiteral("Pelmora - Редактор сценария");
const QString kLevelCaption = QStringLiteral("Pelmora - Редактор уровня");
const QString kEventsCaption = QStringLiteral("Pelmora - Редактор событий");
}  // namespace

TMainform::TMainform(QWidget* parent) : TForm(parent), ui(new Ui::TMainform) {
    ui->setupUi(this);
    setOuterBounds(179, 153, 977, 559);
    // This window's own settings of its frames.
    ui->FrLevelEditor1->ui->ImPositionObjects->move(72, -8);
    ui->FrEventsEditor1->ui->Panel1->setCaption(QString());
    // No caption stands beside the box; a screen reader needs a name for it all the same.
    ui->EDirectory->setAccessibleName(QStringLiteral("Рабочая директория"));
    // The toolbar from the keyboard: the editors by number, a new object, the folder.
    ui->SpeedButton1->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_1));
    ui->SpeedButton2->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_2));
    ui->SpeedButton3->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_3));
    ui->SpeedButton4->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_N));
    ui->SpeedButton5->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this,
            guard::handler(this, &TMainform::SpeedButton1Click));
    connect(ui->SpeedButton2, &QAbstractButton::clicked, this,
            guard::handler(this, &TMainform::SpeedButton2Click));
    connect(ui->SpeedButton3, &QAbstractButton::clicked, this,
            guard::handler(this, &TMainform::SpeedButton3Click));
    connect(ui->SpeedButton4, &QAbstractButton::clicked, this,
            guard::handler(this, &TMainform::SpeedButton4Click));
    connect(ui->SpeedButton5, &QAbstractButton::clicked, this,
            guard::handler(this, &TMainform::SpeedButton5Click));
    // Installed last: the context answers WorkingFolder() from ui->EDirectory, which exists only
    // after setupUi().
    studio::setContext(this);
}

TMainform::~TMainform() {
    // The context is withdrawn first, since WorkingFolder() reads through ui and must not be asked
    // once ui is deleted.
    studio::clearContext(this);
    delete ui;
}

QString TMainform::WorkingFolder() const {
    return ui->EDirectory->text();
}

QPoint TMainform::MainWindowPlace() const {
    return {Left(), Top()};
}

void TMainform::FormCreate() {
    Mainform->setWindowTitle(kScenarioCaption);
    // Visibility is settled before any start() runs, so an error thrown there finds the scenario
    // frame already chosen.
    ui->FrEventsEditor1->hide();
    ui->FrLevelEditor1->hide();
    ui->FrScriptEditor1->show();
    // An error in a frame's start leaves the frames after it unstarted.
    Mainform->ui->FrEventsEditor1->start();
    Mainform->ui->FrScriptEditor1->start();
    Mainform->ui->FrLevelEditor1->start();
}

void TMainform::SpeedButton1Click() {
    setWindowTitle(kScenarioCaption);
    ui->FrEventsEditor1->hide();
    ui->FrLevelEditor1->hide();
    ui->FrScriptEditor1->show();
}

void TMainform::SpeedButton2Click() {
    setWindowTitle(kLevelCaption);
    ui->FrLevelEditor1->show();
    ui->FrScriptEditor1->hide();
    ui->FrEventsEditor1->hide();
}

void TMainform::SpeedButton3Click() {
    setWindowTitle(kEventsCaption);
    ui->FrLevelEditor1->hide();
    ui->FrScriptEditor1->hide();
    ui->FrEventsEditor1->show();
}

void TMainform::SpeedButton4Click() {
    // The chooser lives for one click: it is released once ShowModal() returns, and the pointer is
    // nulled so that nothing reaches the released form through it.
    Application->CreateForm(FmNewObject);
    FmNewObject->ShowModal();
    Application->Release(FmNewObject);
    FmNewObject = nullptr;
}

void TMainform::SpeedButton5Click() {
    // Unlike the chooser, this dialog is not released here, and fmWorkDirectory stays set after it
    // closes. Its sbOkClick() writes the folder into EDirectory, where the next WorkingFolder()
    // call finds it.
    Application->CreateForm(fmWorkDirectory);
    fmWorkDirectory->ShowModal();
}
