#pragma once

#include "tests/player/support/test_courseware.h"
#include "tests/support/platform/running_platform.h"

#include <QString>

namespace offline_test {

/// A courseware of two pages under a narration, with a picture, published by a running local platform.
class PublishedLesson
{
public:
    static constexpr qint64 kPageMs = 1500;

    explicit PublishedLesson(test_support::RunningPlatform& platform);

    /// The platform's own web widget.
    static constexpr char kWidgetKey[] = "put-in-order";

    /// Packages it, with the widget on its second page when asked; false with a test failure when the platform
    /// refuses.
    bool publish(bool withWidget = false);
    /// A learner's sign for the courseware.
    QString playSign() const;

    const QString id;

private:
    QString upload(const QString& folder, const QString& path);

    test_support::RunningPlatform& m_platform;
    const test_support::RunningPlatform::Headers m_asEditor;
    player_test::TestCourseware m_course;
};

} // namespace offline_test
