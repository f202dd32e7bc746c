#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace korva::import {

// The "ANSI" code page the bank files are written in (windows-1252).
QString fromAnsi(QByteArrayView bytes);
// Appends to `out` without reallocating when its capacity suffices (hot path of the readers).
void appendAnsi(QString& out, QByteArrayView bytes, bool upper);
// Writes bytes.size() characters to `out`.
void decodeAnsi(QByteArrayView bytes, char16_t* out, bool upper);
// Nothing when a character has no windows-1252 byte.
std::optional<QByteArray> toAnsi(const QString& text);

// Writes bytes.size() characters to `out` and returns true when every byte is ASCII; otherwise
// false, with `out` holding garbage. The fast way to make the texts of an ASCII file.
bool widenAscii(QByteArrayView bytes, char16_t* out);

bool isAscii(QByteArrayView bytes);
bool isValidUtf8(QByteArrayView bytes);

// Text of unknown single-byte or UTF-8 origin: UTF-8 when the bytes are valid UTF-8, otherwise
// windows-1252. Bank text in windows-1252 with accents is never valid UTF-8 in practice, so
// this never garbles either kind.
QString decodeBankText(QByteArrayView bytes);

} // namespace korva::import
