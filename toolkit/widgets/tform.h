// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window of the studio. It opens where its form places it, shows modally in a
// nested event loop, and hides (is not freed) when closed. Shown modally, it belongs on screen
// to the window that opened it: the window manager keeps it above that window.
#pragma once

#include <QMainWindow>

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // The creation handler; TApplication::CreateForm runs it after the reference is set.
    virtual void FormCreate() {}

    // Shows the window modally and returns when it closes.
    void ShowModal();
    bool isModalShowing() const { return mModalLoop != nullptr; }

    // Screen position of the window's frame (what the author sees as its place).
    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    // Places the window by its outer frame: the frame's top-left corner at (left, top), and the
    // client sized so that client and the frame the window manager draws make width x height.
    // The frame is first taken as the one seen around the studio's last window; before the
    // first, the window manager is asked for it as the window is about to show. It is
    // corrected should the window manager publish another.
    void setOuterBounds(int left, int top, int width, int height);

    void setVisible(bool visible) override;

    // Esc closes every window but the main one, as its close box does, unless the window
    // handles no keys at all.
    void setClosesOnEscape(bool closes) { mClosesOnEscape = closes; }

    // A window of its own (the map editor) is no dialog even when shown modally: window
    // managers maximise it, and tiling ones tile it, as a main window. It still belongs to
    // the window that opened it, and stays above it.
    void setOwnWindow(bool own) { mOwnWindow = own; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A hidden window gives back its native window and backing store (Qt builds them again
    // when it is shown); its widgets and everything they hold stay.
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class FrameWatcher;
    void applyOuterBounds(const QMargins& frame);
    void fitToFrame();
    void becomeDialog();

    class QEventLoop* mModalLoop = nullptr;
    QRect mOuterBounds;
    bool mFitsFrame = false;  // waiting for the window manager's frame to size the client by
    bool mClosesOnEscape = true;
    bool mOwnWindow = false;
    QWidget* mMapsOwnedBy = nullptr;  // the owner, while being shown modally
    QMargins mAppliedFrame;
};
