// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The list of folders of the working directory dialog: the root, each folder down to the open
// one, then the open folder's subfolders. Double click or Enter opens a folder: the process's
// current directory moves there and the list is rebuilt.
#pragma once

#include <QIcon>
#include <QListWidget>

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The open folder as the system reports the current directory.
    QString Directory() const { return mDirectory; }
    // Opens the folder; raises ToolkitError (and changes nothing) when it cannot be entered.
    void OpenFolder(const QString& path);
    // The current folder when the list was made, if another program had removed it; the list
    // then opened at the nearest existing folder above it. Empty otherwise.
    QString LostFolder() const { return mLostFolder; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void fitItem(QListWidgetItem* item) const;
    void openItem(QListWidgetItem* item);
    void openNearestExisting();
    void showIcons();

    QString mDirectory;
    QString mLostFolder;
    int mOpenRows = 0;  // the root and the folders down to the open one come first
    QIcon mOpenIcon;
    QIcon mClosedIcon;
};
