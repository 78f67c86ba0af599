// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder list's path handling: from the open folder's path to the rows from the root down.
// Any path must give a finite chain that ends at the folder, each row the lexical parent of the
// next; the file system is asked nothing (which ancestors exist comes from the input).
//
// Input: one byte choosing the depth at which ancestors stop existing (none when 0xff), then
// the path as UTF-8.
#include "fuzz/fuzzsupport.h"
#include "toolkit/core/folderchain.h"

#include <QDir>

namespace {

int depthOf(const QString& path) {
    return int(path.count(QLatin1Char('/')));
}

void checkChain(const QString& folder, const QList<FolderRow>& chain, int missingDepth) {
    FUZZ_CHECK(!chain.isEmpty());
    FUZZ_CHECK(chain.size() <= depthOf(folder) + 1);
    FUZZ_CHECK(chain.last().path == folder);
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const FolderRow& row = chain[i];
        FUZZ_CHECK(row.path == folder || row.path.startsWith(QLatin1Char('/')));
        FUZZ_CHECK(row.name == (QDir(row.path).isRoot() ? row.path : QDir(row.path).dirName()));
        if (i + 1 < chain.size()) {
            FUZZ_CHECK(row.path == QDir::cleanPath(chain[i + 1].path + QStringLiteral("/..")));
            FUZZ_CHECK(row.path.size() < chain[i + 1].path.size());
            FUZZ_CHECK(depthOf(row.path) != missingDepth);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int missingDepth = data[0] == 0xff ? -1 : data[0] % 64;
    const QString path =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto exists = [missingDepth](const QString& ancestor) {
        return depthOf(ancestor) != missingDepth;
    };

    // The path as given, however odd: the walk must end.
    checkChain(path, folderChain(path, exists), missingDepth);

    // The path as the list hands it over: absolute and clean, resolved against this process's
    // current directory without moving it.
    const QString folder = QDir(path).absolutePath();
    const QList<FolderRow> chain = folderChain(folder, exists);
    checkChain(folder, chain, missingDepth);
    // A clean absolute path with every ancestor there reaches the root.
    if (missingDepth < 0 && folder.startsWith(QLatin1Char('/')) &&
        !folder.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        FUZZ_CHECK(chain.first().path == QStringLiteral("/"));
    return 0;
}
