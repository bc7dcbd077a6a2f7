#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace ztcb {
struct Response;
}

/// What a web widget element asks the widget service, and what it reads from the replies.
namespace widget_service {

struct KeyQuery
{
    QString packageName;
    QString version;
    QString extraQuery;
};

/// From the element's parameters: the exercise package without parameters; the presentation package, with the id as
/// business parameter, for the type "ppt"; nothing for any other type or for unreadable parameters.
KeyQuery keyQuery(const QString& parametersJson);

/// The "widgetKey" of a successful reply; empty otherwise.
QString widgetKeyOf(const ztcb::Response& reply);

struct EntryPage
{
    QString url;
    /// Only when the reply gives both sides.
    std::optional<QSize> minimumSize;
};
EntryPage entryPageOf(const ztcb::Response& reply);

/// The style of the loading label for one of the sixteen frames.
QString loadingFrameStyle(int frame);

} // namespace widget_service
