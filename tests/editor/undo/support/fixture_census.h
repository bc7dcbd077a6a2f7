#pragma once

#include <QHash>
#include <QString>

class Courseware;

namespace undo_test {

/// Where each object of a document is and how many effects, states, triggers, cases and actions it has. The cases of
/// the command table are made against the fixture as it starts; a walk makes one only while everything of the
/// fixture is still in its place, with at least what it had.
class FixtureCensus
{
public:
    explicit FixtureCensus(const Courseware& courseware);

    /// Whether `current` holds all of this one.
    bool isWithin(const FixtureCensus& current) const;

private:
    QHash<QString, int> m_counts;
};

} // namespace undo_test
