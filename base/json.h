#pragma once

#include <QByteArray>
#include <QJsonDocument>

struct QJsonParseError;

namespace ztcb {

/// Reads JSON text as Qt's QJsonDocument::fromJson does, with the same error at the same offset for every text, where
/// a key that repeats in an object keeps its last value. Every JSON text that comes from outside the running program
/// (an answer, a page's call, a file, a setting) is read here. Qt 5.15's reader loses the memory of each earlier value
/// of a repeated key that is an array or an object, whether the text then turns out well formed or not, and this one
/// hands it a text without those members. It also mends two faults of Qt's with keys written without escapes: two that
/// agree up to a zero are one key to Qt, and those beyond ASCII are kept in another order than Qt gives the same keys
/// with escapes, so that a document written and read again changed its order. Here every key is its own and keeps one
/// order, that of UTF-16 units.
QJsonDocument readJson(const QByteArray& text, QJsonParseError* error = nullptr);

} // namespace ztcb
