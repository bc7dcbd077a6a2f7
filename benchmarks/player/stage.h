#pragma once

#include "model/courseware.h"
#include "parser/player_parser.h"
#include "player/core/player.h"
#include "player/core/timeline.h"
#include "player/view/player_widget.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

namespace bench {

/// The player's XML. The narration's file is missing, so that the pages keep their times and play on the clock alone.
inline QString publish(ztc::Courseware& courseware)
{
    for (ztc::Story* story : courseware.GetStories()) {
        story->GetPrimaryMedias().Clear();
        story->AddPrimaryMedia("narration", "narration", {}, {}, "mp3", 0, story->GetDuration());
    }
    return QString::fromStdString(ztcparser::PlayerParser::SerializeCourseware(courseware));
}

/// A player in a window of 1280 x 720. Its files lie in "res" in the scratch folder.
class Stage
{
public:
    Stage()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins({});
        layout->addWidget(player.view());
        window.resize(1280, 720);
        if (!test_support::showAndActivate(window))
            throw std::runtime_error("the window does not show");
    }

    /// Returns when the page is painted.
    void open(const QString& xml, qint64 position = 0)
    {
        if (!player.openContent("1", "Benchmark", xml, 0, position) || !player.isCurrentPageReady())
            throw std::runtime_error("the courseware does not open");
        test_support::drainEvents();
        window.repaint();
    }

    /// One step of the clock with all that listens to it, but without the paint.
    void tick() { m_clock->increasePosition(ztcp::Timeline::kDefaultIntervalMs); }

    QWidget window;
    ztcp::Player player{test_support::scratchPath(), {}, &window};

private:
    ztcp::Timeline* const m_clock = player.findChild<ztcp::Timeline*>();
};

} // namespace bench
