// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The object description writer: whatever path the strip came from and whatever numbers the
// slots hold, "qwer.txt" is 98 lines ending in CR LF (path, kind, 96 entries in slot-major
// order), or the writer refuses with the toolkit error and leaves the earlier file as it was.
//
// Input: up to 96 signed 32-bit numbers (four bytes each, little-endian, stored in the file's
// order from the first entry), a separator byte 0xff 0xff 0xff 0xff 0xfe, then the path bytes.
#include "activeobject/activeobjectstate.h"
#include "fuzz/fuzzsupport.h"
#include "toolkit/core/toolkiterror.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

constexpr int kEntries =
    ActiveObjectState::kSlots * ActiveObjectState::kDirections * ActiveObjectState::kAnimations;

// Splits the file at CR LF; any other CR or LF breaks the layout.
QByteArrayList linesOf(const QByteArray& bytes) {
    FUZZ_CHECK(bytes.endsWith("\r\n"));
    QByteArrayList lines = bytes.chopped(2).split('\n');
    for (QByteArray& line : lines) {
        FUZZ_CHECK(line.endsWith('\r') || &line == &lines.last());
        if (line.endsWith('\r')) line.chop(1);
        FUZZ_CHECK(!line.contains('\r'));
    }
    return lines;
}

// The writer puts "qwer.txt" into the current directory: while an input runs, that is the scratch
// folder; between inputs it is the one libFuzzer was started in, for its relative paths.
class InScratchFolder {
public:
    InScratchFolder() : mStart(QDir::currentPath()) {
        FUZZ_CHECK(QDir::setCurrent(fuzzsupport::scratchFolder()));
    }
    ~InScratchFolder() { QDir::setCurrent(mStart); }

private:
    QString mStart;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QByteArray separator("\xff\xff\xff\xff\xfe", 5);
    const qsizetype split = input.indexOf(separator);
    const QByteArray numbers = split < 0 ? input : input.left(split);
    const QByteArray path = split < 0 ? QByteArray() : input.mid(split + separator.size());

    ActiveObjectState state;
    state.SourceFileName = QFile::decodeName(path);
    QList<std::int32_t> stored;
    for (int i = 0; i < kEntries; ++i) {
        std::int32_t n = 0;
        if ((i + 1) * 4 <= numbers.size())
            n = qFromLittleEndian<std::int32_t>(numbers.constData() + i * 4);
        const int slot = 1 + i / 16, direction = 1 + i / 4 % 4, animation = 1 + i % 4;
        state.StoreFrameNumber(slot, direction, animation, n);
        stored.append(n);
    }

    const InScratchFolder inScratch;
    static const QByteArray earlier("earlier file\r\n");
    QFile::remove(QStringLiteral("qwer.txt"));
    {
        QFile file(QStringLiteral("qwer.txt"));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    try {
        state.WriteObjectDescription();
    } catch (const ToolkitError& error) {
        FUZZ_CHECK(error.message().contains(QStringLiteral("qwer.txt")));
        QFile file(QStringLiteral("qwer.txt"));
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == earlier);
        return 0;
    }
    QFile file(QStringLiteral("qwer.txt"));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    FUZZ_CHECK(written == state.objectDescription());

    const QByteArrayList lines = linesOf(written);
    FUZZ_CHECK(lines.size() == 2 + kEntries);
    FUZZ_CHECK(lines[0] == QFile::encodeName(state.SourceFileName));
    FUZZ_CHECK(lines[1] == "active");
    for (int i = 0; i < kEntries; ++i) FUZZ_CHECK(lines[2 + i] == QByteArray::number(stored[i]));
    return 0;
}
