#include "toolkit/tform.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>

TForm::TForm(QWidget* parent) : QMainWindow(parent) {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

void TForm::setOuterBounds(int left, int top, int width, int height) {
    // The outer size includes the window frame: a 4-pixel border on every side and a title bar,
    // which the window system adds around the client area we size here.
    constexpr int kBorder = 4, kTitle = 26;
    move(left, top);
    resize(std::max(width - 2 * kBorder, 1), std::max(height - 2 * kBorder - kTitle, 1));
}

void TForm::ShowModal() {
    QEventLoop loop;
    QEventLoop* outer = mModalLoop;
    mModalLoop = &loop;
    const Qt::WindowModality modality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    mModalLoop = outer;
    setWindowModality(modality);
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    QMainWindow::closeEvent(event);
    if (mModalLoop) mModalLoop->quit();
    emit closed();
}

void TForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (event->spontaneous()) return;
    // Later, not here: the native window may still be busy with the close that hid it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isHidden() && windowHandle()) destroy();
        },
        Qt::QueuedConnection);
}
