// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption of every window fits the room its form gives it, in the face the studio really
// draws with: no button text cut at its edges, no label running under its neighbour, no group
// box title past its frame, no combo box item wider than its box.
#include "activeobject/tfmcreateactive.h"
#include "activeobject/tfmnumbercadre.h"
#include "events/tfmcompare1.h"
#include "events/tfmnewevent.h"
#include "events/tfmtimersetup.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmnewobject.h"
#include "shell/tfmworkdirectory.h"
#include "tests/shell/studio.h"
#include "toolkit/widgets/designfont.h"
#include "toolkit/widgets/grouptitle.h"
#include "toolkit/widgets/tpanel.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {

struct Misfit {
    QString where;
    QString text;
    int needs;
    int has;
};

QString pathOf(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(w->objectName());
    return names.join(QLatin1Char('.'));
}

// The room a left-aligned caption has from its control's left edge: up to the first sibling
// that stands beside it on its row, or the parent's edge.
int roomBeside(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    int right = parent->width();
    const QRect own = control->geometry();
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == control || sibling->isWindow() || !sibling->isVisibleTo(parent)) continue;
        const QRect other = sibling->geometry();
        const bool sameRow = other.top() < own.bottom() && other.bottom() > own.top();
        if (sameRow && other.left() > own.left()) right = std::min(right, other.left());
    }
    return right - own.left();
}

std::vector<Misfit> misfitsIn(const QWidget* window) {
    std::vector<Misfit> misfits;
    auto check = [&](const QWidget* w, const QString& text, int needs, int has) {
        if (needs > has) misfits.push_back({pathOf(w), text, needs, has});
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QFontMetrics metrics = w->fontMetrics();
        if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            const int width = metrics.horizontalAdvance(label->text());
            check(w, label->text(), width, std::min(label->width(), roomBeside(label)));
        } else if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect textRect =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            check(w, radio->text(), metrics.horizontalAdvance(radio->text()), textRect.width());
        } else if (auto* button = qobject_cast<const QPushButton*>(w);
                   button && !button->text().isEmpty()) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect face =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            check(w, button->text(), metrics.horizontalAdvance(button->text()), face.width());
        } else if (auto* group = qobject_cast<const QGroupBox*>(w);
                   group && !group->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            check(w, group->title(), title.left() + metrics.horizontalAdvance(group->title()),
                  group->width());
            // A control reaching into the caption's row must lie under the caption, not on it.
            const QWidget* caption = GroupTitle::of(group);
            for (const QWidget* control :
                 group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control == caption || !control->geometry().intersects(title)) continue;
                const bool captionOnTop =
                    caption && group->children().indexOf(caption) >
                                   group->children().indexOf(const_cast<QWidget*>(control));
                if (!captionOnTop)
                    misfits.push_back({pathOf(w),
                                       group->title() + QStringLiteral(" (under ") +
                                           control->objectName() + QLatin1Char(')'),
                                       0, 0});
            }
        } else if (auto* panel = qobject_cast<const TPanel*>(w);
                   panel && !panel->Caption().isEmpty()) {
            check(w, panel->Caption(), metrics.horizontalAdvance(panel->Caption()),
                  panel->contentsRect().width());
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                check(w, combo->itemText(i), metrics.horizontalAdvance(combo->itemText(i)),
                      field.width());
        }
    }
    return misfits;
}

std::string describe(const std::vector<Misfit>& misfits) {
    QStringList lines;
    for (const Misfit& m : misfits)
        lines << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                     .arg(m.where, m.text)
                     .arg(m.needs)
                     .arg(m.has);
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(CaptionFit, TheFormsDrawInTheFaceTheyWereLaidOutFor) {
    Studio s;
    const QFontInfo face(Mainform->font());
    EXPECT_EQ(face.family(), "Liberation Sans")
        << "the forms' family falls back to " << face.family().toStdString();
    EXPECT_EQ(face.pixelSize(), 11);
    EXPECT_EQ(Mainform->font().family(), "MS Sans Serif");
    // The forms' self-sized labels measure the original face: "Количество кадров" is 97
    // pixels wide there, "минут" 30, "секунд" 35.
    const QFontMetrics metrics(designFont());
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("Количество кадров")), 97, 2);
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("минут")), 30, 1);
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("секунд")), 35, 1);
}

TEST(CaptionFit, EveryCaptionOfEveryWindowFitsItsControl) {
    Studio s;
    // The scaled runs set QT_SCALE_FACTOR; the windows must really be drawn at that scale.
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    EXPECT_DOUBLE_EQ(Mainform->devicePixelRatioF(), scale);
    s.ui()->EDirectory->setText(s.folder.path());
    std::vector<TForm*> windows{Mainform, fmWorkDirectory, fmTimerSetup, fmCompare1, fmNewFon};
    windows.push_back(Application->CreateForm(FmNewObject));
    windows.push_back(Application->CreateForm(fmCreateActive));
    windows.push_back(Application->CreateForm(fmNumberCadre));
    windows.push_back(Application->CreateForm(fmNewEvent));
    int captions = 0;
    for (TForm* window : windows) {
        window->ensurePolished();
        for (QWidget* child : window->findChildren<QWidget*>()) child->ensurePolished();
        const auto misfits = misfitsIn(window);
        EXPECT_TRUE(misfits.empty()) << window->objectName().toStdString() << ":\n"
                                     << describe(misfits);
        captions += window->findChildren<QAbstractButton*>().size();
    }
    EXPECT_GT(captions, 40);  // the walk saw the windows' controls
}

// The walk itself: a caption too long for its button, and a label running under its
// neighbour, are both found.
TEST(CaptionFit, TheWalkFindsACutCaptionAndACoveredLabel) {
    QWidget window;
    window.setFont(designFont());
    window.resize(300, 100);
    QPushButton button(QStringLiteral("загрузить изображение"), &window);
    button.setGeometry(0, 0, 60, 25);
    QLabel label(QStringLiteral("Количество направлений"), &window);
    label.setGeometry(0, 40, 200, 13);
    QWidget neighbour(&window);
    neighbour.setGeometry(50, 36, 40, 22);
    const auto misfits = misfitsIn(&window);
    ASSERT_EQ(misfits.size(), 2u) << describe(misfits);
    EXPECT_EQ(misfits[0].text, button.text());
    EXPECT_EQ(misfits[1].text, label.text());
    EXPECT_EQ(misfits[1].has, 50);
}

// A control laid over a group box's caption row: the studio's style keeps the caption on top,
// where a plain box would have the control hide it.
TEST(CaptionFit, AGroupCaptionStaysAboveAControlInItsRow) {
    QWidget window;
    window.setFont(designFont());
    window.resize(300, 200);
    auto* group = new QGroupBox(QStringLiteral("Направление"), &window);
    group->setGeometry(10, 10, 137, 145);
    auto* picker = new QWidget(group);
    picker->setObjectName("imCourse");
    picker->setGeometry(0, 8, 137, 137);
    window.show();
    EXPECT_TRUE(misfitsIn(&window).empty()) << describe(misfitsIn(&window));
    delete GroupTitle::of(group);
    const auto misfits = misfitsIn(&window);
    ASSERT_EQ(misfits.size(), 1u) << describe(misfits);
    EXPECT_EQ(misfits[0].text, "Направление (under imCourse)");
}

}  // namespace
