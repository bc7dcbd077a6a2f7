// What a layer item tells the kinds of item that it builds, and what it hears from them.

#include "base/json.h"
#include "model/elements/element_widget.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/service_environments.h"
#include "player/scene/items/choice_exercise_element_item.h"
#include "player/scene/items/image_element_item.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/layer_item.h"
#include "player/widgets/choice/choice_exercise_widget.h"
#include "player/widgets/oral/oral_element_item.h"
#include "player/widgets/web/widget_element_item.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ztcp {

void LayerItem::connectItem(ElementItem* item)
{
    const PlayerSettings& settings = *m_player.settings();
    Element* element = item->element();

    if (auto* image = dynamic_cast<ImageElementItem*>(item)) {
        connect(image, &ImageElementItem::viewImageRequested, this, &LayerItem::viewImageRequested);
        connect(image, &ImageElementItem::reloadResourceRequested, this, [this](int elementId, const QString& resId) {
            emit downloadResourceRequested(m_layer.page(), elementId, resId);
        });
    } else if (auto* choice = dynamic_cast<ChoiceExerciseElementItem*>(item)) {
        connect(choice->widget(), &ChoiceExerciseWidget::subItemClicked, this, &LayerItem::itemClicked);
        connect(choice->widget(), &ChoiceExerciseWidget::nextPage, this, &LayerItem::nextPageRequested);
    } else if (auto* oral = dynamic_cast<OralElementItem*>(item)) {
        // A page records one answer at a time.
        connect(oral, &OralElementItem::clicked, this, [this](Element* clicked) {
            stopOralItems(clicked);
            emit aboutToRecord(clicked);
        });
        connect(oral, &OralElementItem::reportRequested, this, &LayerItem::reportRequested);
    } else if (auto* widget = dynamic_cast<WidgetElementItem*>(item)) {
        connect(widget, &WidgetElementItem::nextPageRequested, this, &LayerItem::nextPageRequested);
        connect(widget, &WidgetElementItem::prevPageRequested, this, &LayerItem::prevPageRequested);
        connect(widget, &WidgetElementItem::playRequested, this, &LayerItem::replayRequested);
        connect(widget, &WidgetElementItem::reportRequested, this, &LayerItem::reportRequested);
        const auto* model = static_cast<const ztc::ElementWidget*>(element->value());
        const auto package = m_player.serviceEnviorments().widgetPackageName(
            ztcb::readJson(QByteArray::fromStdString(model->GetUserData()))
                .object()
                .value(QStringLiteral("type"))
                .toString());
        widget->setSettings(settings.userName(), settings.userId(), package.first, package.second);
    } else if (auto* text = dynamic_cast<TextElementItem*>(item)) {
        text->setUserName(settings.userName());
        connect(text, &TextElementItem::selectionChanged, this,
                [this, element](const QString& selected, const QRectF& start, const QRectF& end, const QRectF& line) {
                    clearTextSelection(element);
                    emit selectionChanged(selected, start, end, line);
                });
    }
}

} // namespace ztcp
