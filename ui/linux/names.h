#pragma once

#include <QString>

#include <string>

// File names as the file system has them, 8-bit bytes that are mostly UTF-8,
// in Qt's text and back again, losing nothing: a byte that is no part of
// valid UTF-8 stands as the lone low surrogate U+DC80 + byte (shown as a
// replacement mark), and turns back into that byte. Valid UTF-8 reads as
// the text it is.
QString DecodeName(const std::string& bytes);
std::string EncodeName(const QString& text);
