// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The active object dialog: the author loads a sprite strip, picks a direction and an animation
// and gives each of the six sequence slots a frame number, previewed from the strip; "Создание
// объекта" writes the object description. What outlives the dialog is in ActiveObjectState.
#pragma once

#include "toolkit/widgets/tform.h"
#include "toolkit/widgets/topendialog.h"

#include <array>

class TImage;

namespace Ui {
class TfmCreateActive;
}

class TfmCreateActive : public TForm {
    Q_OBJECT
public:
    static constexpr int kSlotSize = 57;

    explicit TfmCreateActive(QWidget* parent = nullptr);
    ~TfmCreateActive() override;

    Ui::TfmCreateActive* ui;
    TOpenDialog OpenDialog1;
    // The newest set of slot images this dialog made, one per slot in slot order; none until a
    // strip is loaded in this dialog.
    std::array<TImage*, 6> SequenceImages{};

    void FormCreate() override;
    void imCourseMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void imCourseKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void sbLoadImageClick();
    void Panel1Click();
    void Panel2Click();
    void Panel3Click();
    void Panel4Click();
    void Panel5Click();
    void Panel6Click();
    void renewal();
    void cbAnimationChange();
    void cbAnimationSelect();
    void SpeedButton1Click();

private:
    void drawCourse();
    void slotClick(int slot);
    // What a screen reader says the slot holds: "кадр N" or "пусто".
    void describeSlot(int slot);
    // Draws frame `index` of the strip stretched over the slot's image, or the empty-slot
    // rectangle for an index below 0. Slots without an image of this dialog are left alone.
    void showFrame(int slot, std::int64_t index);
    int selectedAnimation() const { return currentAnimationIndex() + 1; }
    int currentAnimationIndex() const;
};

extern TfmCreateActive* fmCreateActive;
