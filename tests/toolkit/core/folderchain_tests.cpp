// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the folder list above the open folder's subfolders, worked out from the path.
#include "tests/support/core/qtprinters.h"
#include "toolkit/core/folderchain.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace {

struct ChainCase {
    const char* name;
    QString folder;
    QString missing;  // the one ancestor that does not exist, if any
    QStringList names;
    QStringList paths;
};

}  // namespace

TEST(FolderChain, RowsFromTheRootDownToTheFolder) {
    // Found by fuzzing: Qt counts a ":" resource path as absolute, but its lexical parent is
    // relative; the walk climbed it and gave more rows than the path has levels.
    const QString fuzzed =
        QString::fromUtf8(QByteArray(":\xc9imag\0\0'\0\0\0\0\0\0\0\0\0\0es", 22));
    const ChainCase cases[] = {
        {"deep folder",
         "/home/author/game",
         {},
         {"/", "home", "author", "game"},
         {"/", "/home", "/home/author", "/home/author/game"}},
        {"root", "/", {}, {"/"}, {"/"}},
        {"cyrillic names",
         "/home/автор",
         {},
         {"/", "home", "автор"},
         {"/", "/home", "/home/автор"}},
        {"stops below a missing ancestor",
         "/srv/gone/a/b",
         "/srv/gone",
         {"a", "b"},
         {"/srv/gone/a", "/srv/gone/a/b"}},
        {"above the root stays alone", "/..", {}, {".."}, {"/.."}},
        {"relative path stays alone", "games/first", {}, {"first"}, {"games/first"}},
        {"empty path stays alone", "", {}, {"."}, {""}},
        {"fuzzed resource path stays alone", fuzzed, {}, {fuzzed}, {fuzzed}},
        {"resource folder stays alone", ":/images", {}, {"images"}, {":/images"}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<FolderRow> chain =
            folderChain(c.folder, [&c](const QString& path) { return path != c.missing; });
        QStringList names, paths;
        for (const FolderRow& row : chain) {
            names.append(row.name);
            paths.append(row.path);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(paths, c.paths);
    }
}
