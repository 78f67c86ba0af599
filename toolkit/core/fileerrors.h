// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a file could not be read or written, or a folder entered, told in the author's words.
// The cause is found by looking at the file system at the moment of the failure (does the
// folder exist, may it be written, is the disk full), not taken from Qt's error text, which is
// English and often names the wrong cause. Each reason is a lower-case phrase that names the
// folder concerned, to follow "Не удаётся открыть файл «name»: ".
#pragma once

#include <QString>

namespace fileerrors {

// Why the file could not be opened for reading: "файл не найден", "файл не найден (папка
// «/a/b» не существует)", "нет прав на чтение файла", "это папка, а не файл", ... `error` is errno
// of the failed call when known, 0 otherwise.
QString readReason(const QString& fileName, int error = 0);

// Why the file could not be created, written or put in place of the earlier one: "папка «/a/b»
// не существует", "нет прав на запись в папку «/a/b»", "на диске не хватило места", ...
QString writeReason(const QString& fileName, int error = 0);

// Why the disk took only part of the bytes written to the file: what the folder shows when that
// explains it (it was removed meanwhile, say), otherwise a full disk.
QString shortWriteReason(const QString& fileName, int error = 0);

// Why a save was given up when the disk did not confirm that the file's data reached it (its
// sync failed): "диск не подтвердил запись (ошибка ввода-вывода на диске)".
QString unconfirmedReason(int error);

// The whole message for a file that was put in place while the disk did not confirm the
// folder's new entry: the file is there, but a power cut may take it away. `shownName` is the
// name as the author knows it, `fileName` the one written.
QString unconfirmedFolderMessage(const QString& shownName, const QString& fileName, int error);

// Why the folder could not be entered: "папка не существует", "нет прав на вход в папку", ...
QString enterReason(const QString& folderName, int error = 0);

// The reason for a disk that took only part of the bytes.
QString diskFullReason();

// The name as an absolute path; a relative one is taken against the current folder, also when
// that folder has been removed.
QString absolutePath(const QString& fileName);

// The current folder when another program has removed it (the system then no longer reports
// it as the current directory); empty while it exists.
QString removedCurrentFolder();

}  // namespace fileerrors
