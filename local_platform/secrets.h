#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray randomBytes(int count);

/// 128 random bits as hexadecimal digits.
QString randomToken();

/// SHA-256 as hexadecimal digits. Tokens and signs are stored only in this form.
QString digest(const QString& text);

} // namespace platform
