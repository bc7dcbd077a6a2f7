#pragma once

#include <QCoreApplication>

namespace test_support {

/// While it lasts, the process counts fonts at its screen's resolution, as Ravinta's does, rather than at the 96 dpi at
/// which the editor and the test application count them on every screen (Qt::AA_Use96Dpi): a player made and shown
/// meanwhile lays its texts out as a learner's does. On a screen of 96 dpi the two are one.
class LearnersResolution
{
public:
    LearnersResolution()
        : m_editors(QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
    {
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    }
    ~LearnersResolution() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, m_editors); }
    LearnersResolution(const LearnersResolution&) = delete;
    LearnersResolution& operator=(const LearnersResolution&) = delete;

private:
    bool m_editors;
};

} // namespace test_support
