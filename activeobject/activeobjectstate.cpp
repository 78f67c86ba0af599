// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activeobject/activeobjectstate.h"

#include "toolkit/core/fileerrors.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/streamedsavefile.h"
#include "toolkit/core/toolkiterror.h"

#include <QBuffer>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Blanks and control characters, as a trim of the entry's text takes them off.
QString trimmedEntry(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20) ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

void checkIndex(int value, int count, const char* what) {
    if (value < 1 || value > count)
        throw std::out_of_range(std::string("frame table ") + what + " out of range");
}

}  // namespace

ActiveObjectState::ActiveObjectState() {
    ResetFrameTable();
}

const QString& ActiveObjectState::entry(int slot, int direction, int animation) const {
    checkIndex(slot, kSlots, "slot");
    checkIndex(direction, kDirections, "direction");
    checkIndex(animation, kAnimations, "animation");
    return FrameTable[slot - 1][direction - 1][animation - 1];
}

QString& ActiveObjectState::entryRef(int slot, int direction, int animation) {
    return const_cast<QString&>(std::as_const(*this).entry(slot, direction, animation));
}

void ActiveObjectState::ResetFrameTable() {
    for (auto& directions : FrameTable)
        for (auto& animations : directions)
            for (QString& text : animations) text = QStringLiteral("0");
}

void ActiveObjectState::StoreFrameNumber(int slot, int direction, int animation, std::int32_t n) {
    entryRef(slot, direction, animation) = QString::number(n);
}

std::int64_t ActiveObjectState::FrameIndexOf(int slot, int direction, int animation) const {
    const QString text = trimmedEntry(entry(slot, direction, animation));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Entries only ever hold the text of a 32-bit integer; anything else is a broken table.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18)
        throw ToolkitError(QStringLiteral("«%1» не является номером кадра").arg(text));
    return static_cast<std::int64_t>(numbers::roundHalfEven(value)) - 1;
}

QByteArray ActiveObjectState::objectDescription() const {
    // The file's layout is one value a line; a line break inside the path would shift every
    // entry after it.
    if (SourceFileName.contains(QLatin1Char('\n')) || SourceFileName.contains(QLatin1Char('\r')))
        throw ToolkitError(
            QStringLiteral("Путь к ленте кадров «%1» содержит перевод строки; файл «%2» не записан")
                .arg(SourceFileName, QString::fromLatin1(kDescriptionFileName)));
    static const QByteArray kLineEnd("\r\n");
    QByteArray bytes;
    bytes.reserve(16 + SourceFileName.size() * 3 + (kSlots * kDirections * kAnimations) * 8);
    bytes += QFile::encodeName(SourceFileName) + kLineEnd;
    bytes += QByteArray(kObjectKind) + kLineEnd;
    for (const auto& directions : FrameTable)
        for (const auto& animations : directions)
            for (const QString& text : animations) bytes += text.toUtf8() + kLineEnd;
    return bytes;
}

void ActiveObjectState::writeObjectDescription(QIODevice* device) const {
    const QByteArray bytes = objectDescription();
    if (device->write(bytes) != bytes.size())
        throw ToolkitError(
            QStringLiteral("Не удалось записать описание объекта: данные записаны не полностью."));
}

void ActiveObjectState::WriteObjectDescription() const {
    const QString name = QString::fromLatin1(kDescriptionFileName);
    // The file goes by its bare name into the current directory; the message names it in full,
    // also when the current directory has been removed.
    const QString shown = fileerrors::absolutePath(name);
    const QByteArray bytes = objectDescription();
    StreamedSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        throw ToolkitError(QStringLiteral("Не удалось создать файл «%1»: %2.")
                               .arg(shown, fileerrors::writeReason(name, error)));
    }
    // A disk that takes only part of the bytes is caught here: Qt would commit the short file.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        throw ToolkitError(
            QStringLiteral("Не удалось записать файл «%1»: %2; прежний файл не тронут.")
                .arg(shown, fileerrors::shortWriteReason(name, error)));
    }
    switch (file.commitDurably()) {
        case StreamedSaveFile::Commit::Done:
            return;
        case StreamedSaveFile::Commit::DataNotConfirmed:
            throw ToolkitError(
                QStringLiteral("Не удалось записать файл «%1»: %2; прежний файл не тронут.")
                    .arg(shown, fileerrors::unconfirmedReason(file.commitError())));
        case StreamedSaveFile::Commit::NotPlaced:
            throw ToolkitError(
                QStringLiteral("Не удалось записать файл «%1»: %2; прежний файл не тронут.")
                    .arg(shown, fileerrors::writeReason(name, file.commitError())));
        case StreamedSaveFile::Commit::FolderNotConfirmed:
            throw ToolkitError(
                fileerrors::unconfirmedFolderMessage(shown, name, file.commitError()));
    }
}

std::int64_t ActiveObjectState::FrameWidth(std::int32_t frameCount) const {
    return numbers::roundedQuotient(SourceStrip.Width(), frameCount);
}

TRect ActiveObjectState::FrameRect(std::int64_t index, std::int32_t frameCount) const {
    const std::int64_t width = FrameWidth(frameCount);
    const std::int64_t height = FrameHeight();
    // A frame count larger than the strip is wide, a negative one, or an empty strip: the
    // frames are empty and copies from them draw nothing.
    if (width <= 0 || height <= 0) return TRect{};
    const std::int64_t stripWidth = SourceStrip.Width();
    const bool outside = index < 0 ||
                         index > (std::numeric_limits<std::int64_t>::max() - width) / width ||
                         index * width >= stripWidth;
    if (outside)
        return Bounds(static_cast<std::int32_t>(stripWidth), 0, 1,
                      static_cast<std::int32_t>(height));
    const std::int64_t left = index * width;
    return Rect(static_cast<std::int32_t>(left), 0, static_cast<std::int32_t>(left + width),
                static_cast<std::int32_t>(height));
}

namespace {
std::unique_ptr<ActiveObjectState>& stateHolder() {
    static std::unique_ptr<ActiveObjectState> state;
    return state;
}
}  // namespace

ActiveObjectState& activeObjectState() {
    auto& state = stateHolder();
    if (!state) state = std::make_unique<ActiveObjectState>();
    return *state;
}

void resetActiveObjectState() {
    stateHolder() = std::make_unique<ActiveObjectState>();
}
