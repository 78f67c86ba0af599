// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tdirectorylistbox.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/folderchain.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/guard.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <cerrno>

namespace {
// Each row keeps its folder's full path under this role, so openItem never has to recover it from
// the indented text.
constexpr int kPathRole = Qt::UserRole;
constexpr int kIndent = 2;  // spaces per level of depth
constexpr int kItemHeight = 16;
}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    mDirectory = QDir::currentPath();
    // An empty path here means the system could not report the current directory. The fallback has
    // to run before rebuild, which lists whatever mDirectory names.
    if (mDirectory.isEmpty()) openNearestExisting();
    rebuild();
}

void TDirectoryListBox::openNearestExisting() {
    // Another program removed the current folder: the list opens at the nearest folder above
    // it that still exists, and the current directory moves there with it.
    mLostFolder = fileerrors::removedCurrentFolder();
    QString candidate = mLostFolder.isEmpty() ? QStringLiteral("/") : mLostFolder;
    // The loop condition does the move itself: the first setCurrent that succeeds ends the climb,
    // so /a/b/c tries /a/b/c, then /a/b, then /a, then the root.
    while (!QDir::setCurrent(candidate) && !QDir(candidate).isRoot()) {
        const QString above = QFileInfo(candidate).path();
        // A path that is its own parent would otherwise keep the loop going forever.
        if (above == candidate) break;
        candidate = above;
    }
    mDirectory = QDir::currentPath();
    if (mDirectory.isEmpty()) mDirectory = QStringLiteral("/");
}

void TDirectoryListBox::OpenFolder(const QString& path) {
    if (!QDir::setCurrent(path)) {
        // Copied before the message is built, because later calls may overwrite errno.
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удаётся открыть папку «%1»: %2.")
                               .arg(path, fileerrors::enterReason(path, error)));
    }
    mDirectory = QDir::currentPath();
    rebuild();
}

void TDirectoryListBox::fitItem(QListWidgetItem* item) const {
    // An icon size that was never set has no positive width, so the row height stands in for it.
    // The width is reserved even while the row has no icon yet.
    const int iconWidth = iconSize().width() > 0 ? iconSize().width() : kItemHeight;
    item->setSizeHint(
        QSize(fontMetrics().horizontalAdvance(item->text()) + iconWidth + 8, kItemHeight));
}

// Deletes every existing item, so no QListWidgetItem pointer held from before this call may be
// used after it.
void TDirectoryListBox::rebuild() {
    clear();

    // The chain from the root down to the open folder.
    const QList<FolderRow> chain = folderChain(
        QDir(mDirectory).absolutePath(), [](const QString& path) { return QDir(path).exists(); });

    // Counts the chain rows and sets the indent. With three rows in the chain they get 0, 2 and 4
    // spaces, the subfolders get 6, and mOpenRows becomes 3.
    int depth = 0;
    QListWidgetItem* openItem = nullptr;
    for (const FolderRow& row : chain) {
        auto* item =
            new QListWidgetItem(QString(depth * kIndent, QLatin1Char(' ')) + row.name, this);
        item->setData(kPathRole, row.path);
        fitItem(item);
        openItem = item;
        ++depth;
    }

    QStringList children =
        QDir(mDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(children.begin(), children.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(QString(depth * kIndent, QLatin1Char(' ')) + child, this);
        item->setData(kPathRole, QDir(mDirectory).absoluteFilePath(child));
        fitItem(item);
    }
    mOpenRows = depth;
    setCurrentItem(openItem);
    // Needs mOpenRows already set. A list rebuilt while hidden stays without icons until showEvent
    // adds them.
    if (isVisible()) showIcons();
}

void TDirectoryListBox::showIcons() {
    // Looked up once, when the list is first seen: finding the folder icons in the desktop's
    // icon theme takes milliseconds, and the dialog is made hidden at start-up.
    if (mOpenIcon.isNull()) {
        mOpenIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
        mClosedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    }
    for (int row = 0; row < count(); ++row)
        item(row)->setIcon(row < mOpenRows ? mOpenIcon : mClosedIcon);
}

void TDirectoryListBox::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    showIcons();
}

void TDirectoryListBox::openItem(QListWidgetItem* item) {
    if (!item) return;
    // The path is copied out because OpenFolder rebuilds the list, which deletes this item.
    const QString path = item->data(kPathRole).toString();
    // OpenFolder throws before it touches mDirectory or the rows, so after a failure the list
    // still shows the previous folder.
    guard::run([this, path] { OpenFolder(path); });
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click below the last row finds no item, and openItem ignores null.
    if (event->button() == Qt::LeftButton) openItem(itemAt(event->position().toPoint()));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}
