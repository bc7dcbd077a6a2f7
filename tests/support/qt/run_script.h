#pragma once

#include "tests/support/qt/event_loop.h"

#include <QVariant>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <optional>

/// Runs a script in the page and waits for its result.
inline QVariant runScript(QWebEnginePage& page, const QString& script)
{
    std::optional<QVariant> result;
    page.runJavaScript(script, [&](const QVariant& value) { result = value; });
    EXPECT_TRUE(test_support::spinUntil([&] { return result.has_value(); }));
    return result.value_or(QVariant());
}
