#pragma once

#include <QJsonDocument>

#if defined(__SANITIZE_ADDRESS__)
#define VELBOR_FUZZ_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELBOR_FUZZ_HAS_LSAN 1
#endif
#endif
#ifdef VELBOR_FUZZ_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

/// QJsonDocument::fromJson, whose leaks are not reported: Qt 5.15's parser keeps what it had built of a document that
/// it then finds malformed, at a depth of nesting that no suppression's stack reaches.
inline QJsonDocument parseJsonOfQt(const QByteArray& text)
{
#ifdef VELBOR_FUZZ_HAS_LSAN
    __lsan::ScopedDisabler qtKeepsThis;
#endif
    return QJsonDocument::fromJson(text);
}
