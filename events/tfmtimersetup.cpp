#include "events/tfmtimersetup.h"

#include "ui_tfmtimersetup.h"

TfmTimerSetup* fmTimerSetup = nullptr;

TfmTimerSetup::TfmTimerSetup(QWidget* parent) : TForm(parent), ui(new Ui::TfmTimerSetup) {
    ui->setupUi(this);
    setOuterBounds(192, 112, 301, 173);
}

TfmTimerSetup::~TfmTimerSetup() {
    delete ui;
}
