// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activeobject/tfmcreateactive.h"

#include "activeobject/activeobjectstate.h"
#include "activeobject/directionpicker.h"
#include "activeobject/tfmnumbercadre.h"
#include "studio/studiocontext.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tapplication.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"
#include "toolkit/widgets/tspinedit.h"
#include "ui_tfmcreateactive.h"
#include "ui_tfmnumbercadre.h"

#include <QSignalBlocker>
#include <algorithm>

TfmCreateActive* fmCreateActive = nullptr;

namespace {

// The colour of an empty sequence slot: the desktop's.
constexpr QRgb kDesktopColour = qRgb(58, 110, 165);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The directions as the picker's sides show them, and the arrow key that chooses each:
// direction d is entry d - 1.
struct Direction {
    const char16_t* words;
    Qt::Key key;
};
constexpr std::array<Direction, 4> kDirections = {{{u"вправо", Qt::Key_Right},
                                                   {u"вверх", Qt::Key_Up},
                                                   {u"влево", Qt::Key_Left},
                                                   {u"вниз", Qt::Key_Down}}};

QString directionWords(int direction) {
    if (direction < 1 || direction > int(kDirections.size())) return QString();
    return QString::fromUtf16(kDirections[direction - 1].words);
}

using SlotHandler = void (TfmCreateActive::*)();
constexpr std::array<SlotHandler, 6> kSlotHandlers = {
    &TfmCreateActive::Panel1Click, &TfmCreateActive::Panel2Click, &TfmCreateActive::Panel3Click,
    &TfmCreateActive::Panel4Click, &TfmCreateActive::Panel5Click, &TfmCreateActive::Panel6Click};

}  // namespace

TfmCreateActive::TfmCreateActive(QWidget* parent) : TForm(parent), ui(new Ui::TfmCreateActive) {
    ui->setupUi(this);
    setOuterBounds(288, 159, 540, 482);
    ui->Label1->adjustSize();
    for (TPanel* panel : {ui->Panel1, ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5, ui->Panel6}) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor(kDesktopColour));
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }

    ui->sbLoadImage->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_O));
    ui->SpeedButton1->setShortcutKey(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ui->SpeedButton1, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmCreateActive::SpeedButton1Click));
    connect(ui->sbLoadImage, &QAbstractButton::clicked, this,
            guard::handler(this, &TfmCreateActive::sbLoadImageClick));
    connect(ui->imCourse, &TImage::MouseUp, this,
            guard::handler(this, &TfmCreateActive::imCourseMouseUp));
    // A change of the chosen animation and every choice by the author, the same one included.
    connect(ui->cbAnimation, &QComboBox::currentIndexChanged, this,
            guard::handler(this, &TfmCreateActive::cbAnimationChange));
    connect(ui->cbAnimation, &QComboBox::activated, this,
            guard::handler(this, &TfmCreateActive::cbAnimationSelect));
    const std::array<TPanel*, 6> panels = {ui->Panel1, ui->Panel2, ui->Panel3,
                                           ui->Panel4, ui->Panel5, ui->Panel6};
    for (std::size_t i = 0; i < panels.size(); ++i)
        connect(panels[i], &TPanel::Click, this, guard::handler(this, kSlotHandlers[i]));

    // The picker and the slots from the keyboard: Tab reaches them (their form gives them Tab
    // focus and their place in reading order), the arrows choose the direction on their side,
    // Space or Enter on a slot asks for its frame number.
    QList<TImage::KeyChoice> choices;
    for (std::size_t d = 1; d <= kDirections.size(); ++d)
        choices.append({directionWords(int(d)), kDirections[d - 1].key});
    ui->imCourse->setKeyChoices(choices);
    connect(ui->imCourse, &TImage::KeyDown, this,
            guard::handler(this, &TfmCreateActive::imCourseKeyDown));

    // Names for screen readers and UI automation.
    ui->imCourse->setAccessibleName(QStringLiteral("Направление"));
    ui->imSourse->setAccessibleName(QStringLiteral("Исходное изображение"));
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->setAccessibleName(QStringLiteral("ячейка %1").arg(i + 1));
}

TfmCreateActive::~TfmCreateActive() {
    delete ui;
}

void TfmCreateActive::FormCreate() {
    ActiveObjectState& state = activeObjectState();
    state.CurrentDirection = 1;
    drawCourse();
    state.ResetFrameTable();
    state.AnimationNames[0] = QStringLiteral("Спокойствие");
    state.AnimationNames[1] = QStringLiteral("Перемещение");
    state.AnimationNames[2] = QStringLiteral("Атака");
    state.AnimationNames[3] = QStringLiteral("Уничтожение");
    // Filling the list is no choice of the author's: no refresh follows.
    const QSignalBlocker blocker(ui->cbAnimation);
    ui->cbAnimation->clear();
    for (int i = 0; i < ActiveObjectState::kAnimations; ++i)
        ui->cbAnimation->addItem(state.AnimationNames[i]);
    ui->cbAnimation->setCurrentIndex(0);
    for (int slot = 1; slot <= ActiveObjectState::kSlots; ++slot) describeSlot(slot);
}

void TfmCreateActive::drawCourse() {
    TImage* picker = ui->imCourse;
    const int w = picker->width();
    const int h = picker->height();
    TCanvas& canvas = picker->Canvas();
    canvas.setPenColor(kBlack);
    canvas.setPenWidth(1);
    canvas.setBrushColor(kWhite);
    canvas.Rectangle(0, 0, w, h);
    const QPoint centre = directionpicker::centre(w, h);
    const QPoint end = directionpicker::arrowEnd(w, h, activeObjectState().CurrentDirection);
    canvas.MoveTo(centre.x(), centre.y());
    canvas.LineTo(end.x(), end.y());
    picker->setAccessibleValue(directionWords(activeObjectState().CurrentDirection));
}

void TfmCreateActive::imCourseMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    ActiveObjectState& state = activeObjectState();
    state.CurrentDirection = directionpicker::directionFromClick(
        ui->imCourse->width(), ui->imCourse->height(), X, Y, state.CurrentDirection);
    drawCourse();
    renewal();
}

void TfmCreateActive::imCourseKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    if (Shift & ~Qt::KeypadModifier) return;
    const auto chosen = std::find_if(kDirections.begin(), kDirections.end(),
                                     [Key](const Direction& d) { return d.key == Key; });
    if (chosen == kDirections.end()) return;
    const int direction = int(chosen - kDirections.begin()) + 1;
    // As a click on that side: the arrow redrawn, the slots shown for the direction.
    activeObjectState().CurrentDirection = direction;
    drawCourse();
    renewal();
}

void TfmCreateActive::sbLoadImageClick() {
    OpenDialog1.InitialDir = studio::workingFolder();
    if (!OpenDialog1.Execute(this)) return;
    const QString fileName = OpenDialog1.FileName;
    // Everything is read before anything changes, so a file that is not a whole BMP picture
    // leaves the strip, its name, the slots and the preview as they were.
    const QImage strip = TBitmap::readBmp(fileName);
    ui->imSourse->LoadPicture(fileName);

    ActiveObjectState& state = activeObjectState();
    state.SourceStrip.assign(strip);
    state.SourceFileName = fileName;
    const std::array<TPanel*, 6> panels = {ui->Panel1, ui->Panel2, ui->Panel3,
                                           ui->Panel4, ui->Panel5, ui->Panel6};
    // The new images lie over the earlier set and show it until they are first drawn on.
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* image = new TImage(panels[i]);
        image->setGeometry(0, 0, kSlotSize, kSlotSize);
        image->setAccessibleName(QStringLiteral("Кадр ячейки %1").arg(i + 1));
        image->setVisible(true);
        connect(image, &TImage::Click, this, guard::handler(this, kSlotHandlers[i]));
        SequenceImages[i] = image;
    }
}

void TfmCreateActive::Panel1Click() {
    slotClick(1);
}
void TfmCreateActive::Panel2Click() {
    slotClick(2);
}
void TfmCreateActive::Panel3Click() {
    slotClick(3);
}
void TfmCreateActive::Panel4Click() {
    slotClick(4);
}
void TfmCreateActive::Panel5Click() {
    slotClick(5);
}
void TfmCreateActive::Panel6Click() {
    slotClick(6);
}

void TfmCreateActive::slotClick(int slot) {
    ActiveObjectState& state = activeObjectState();
    // A frame count of 0 stops the click here, before a number is asked for.
    state.FrameWidth(ui->seQuanCadre->Value());

    Application->CreateForm(fmNumberCadre);
    TfmNumberCadre* numberDialog = fmNumberCadre;
    numberDialog->ShowModal();
    const std::int32_t n = numberDialog->ui->seNumberCadre->Value();

    showFrame(slot, std::int64_t(n) - 1);
    state.StoreFrameNumber(slot, state.CurrentDirection, selectedAnimation(), n);
    describeSlot(slot);
}

void TfmCreateActive::describeSlot(int slot) {
    const ActiveObjectState& state = activeObjectState();
    const std::int64_t index =
        currentAnimationIndex() < 0
            ? -1
            : state.FrameIndexOf(slot, state.CurrentDirection, selectedAnimation());
    TPanel* const panels[] = {ui->Panel1, ui->Panel2, ui->Panel3,
                              ui->Panel4, ui->Panel5, ui->Panel6};
    panels[slot - 1]->setAccessibleValue(index >= 0 ? QStringLiteral("кадр %1").arg(index + 1)
                                                    : QStringLiteral("пусто"));
}

int TfmCreateActive::currentAnimationIndex() const {
    return ui->cbAnimation->currentIndex();
}

void TfmCreateActive::showFrame(int slot, std::int64_t index) {
    const ActiveObjectState& state = activeObjectState();
    TImage* image = SequenceImages[slot - 1];
    if (index >= 0) {
        const TRect source = state.FrameRect(index, ui->seQuanCadre->Value());
        if (image)
            image->Canvas().CopyRect(Rect(0, 0, kSlotSize, kSlotSize), state.SourceStrip.Canvas(),
                                     source);
    } else if (image) {
        // The empty slot: the canvas's own pen and brush, black outline on white.
        image->Canvas().Rectangle(0, 0, kSlotSize, kSlotSize);
    }
}

void TfmCreateActive::renewal() {
    for (int slot = 1; slot <= ActiveObjectState::kSlots; ++slot) describeSlot(slot);
    if (currentAnimationIndex() < 0) return;
    const ActiveObjectState& state = activeObjectState();
    for (int slot = 1; slot <= ActiveObjectState::kSlots; ++slot)
        showFrame(slot, state.FrameIndexOf(slot, state.CurrentDirection, selectedAnimation()));
}

void TfmCreateActive::cbAnimationChange() {
    renewal();
}

void TfmCreateActive::cbAnimationSelect() {
    renewal();
}

void TfmCreateActive::SpeedButton1Click() {
    activeObjectState().WriteObjectDescription();
    close();
}
