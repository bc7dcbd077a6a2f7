#pragma once

#include "player/core/runtime/widget_score.h"

#include <QHash>
#include <QString>

namespace ztcp {

/// The scores that web widgets have reported.
struct WidgetRecords
{
    /// Replaces the scores by those of the binary file that older players kept. False when it cannot be opened.
    bool load(const QString& path);

    /// By Courseware::widgetScoreKey().
    QHash<quint64, WidgetScore> scores;
};

} // namespace ztcp
