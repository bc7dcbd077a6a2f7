/*
 * Adds tables, presentation widgets and elements made from files to a layer, each as one undoable
 * step. The first redo creates the content and records what identifies it: an id for a table or
 * widget, whole copies for elements from files. Undo removes elements by those ids, and a later
 * redo passes the same ids in again, so that other steps that refer to the elements still find
 * them. The layer is looked up anew each time, and redo does nothing when it is gone.
 */
#include "editor/undo/layers/add_content_commands.h"

#include "base/util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/undo/elements/widget_key_command.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_widget.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace undo_cmds {

namespace {

constexpr char kWidgetType[] = "widget";
constexpr char kTableEventCode[] = "6002";

/// The usage event of adding a table of that template.
QString tableEvent(int tableTemplate)
{
    switch (tableTemplate) {
    case 4:
        return QStringLiteral("insert_table_heading_rowsandcolumns");
    case 3:
        return QStringLiteral("insert_table_heading_row");
    case 2:
        return QStringLiteral("insert_table_heading_column");
    // Template 1 and any number outside 2 to 4 count as a normal table.
    default:
        return QStringLiteral("insert_table_normal");
    }
}

/// What a widget keeps of the presentation it shows.
std::string presentationData(const QString& id, const QString& url, const QString& md5)
{
    const QJsonObject data{{"type", "ppt"}, {"id", id}, {"offline_file_url", url}, {"offline_file_md5", md5}};
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

/// Removes the element that a redo added; the page's flag is restored also when only the layer is gone. Answers the
/// page, or null when it is gone.
Page* removeAdded(const LayerUndoCommand& command, Id id)
{
    Page* page = command.page();
    if (!page)
        return nullptr;
    // With the layer gone the element has gone too, so only the page is left to answer.
    if (Layer* layer = command.layer())
        layer->elementManager()->removeElement(id);
    return page;
}

} // namespace

// Tables

AddTableElementCommand::AddTableElementCommand(Layer& layer, int tableTemplate, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_template(tableTemplate)
    , m_position(Constants::kInvalidElementPos)
{
    setText(stepName("Insert Table"));
}

void AddTableElementCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    // The first redo passes id 0 and kInvalidElementPos; later ones pass the id and position
    // recorded below, so the table returns to the same place under the same id.
    if (Element* table = layer->elementManager()->addTableElement(m_template, m_position, m_elementId)) {
        table->setModified(true);
        m_elementId = table->id();
        m_position = table->pos();
        if (selectOnRedo())
            layer->selectionModel()->selectElement(table, true);
        BIDataReporter::setEditorBIData(tableEvent(m_template), kTableEventCode, QString(), QString());
    }
    layer->page()->setModified(true);
}

void AddTableElementCommand::undo()
{
    if (Page* page = removeAdded(*this, m_elementId))
        restorePageModified(*page);
}

// Presentations

AddPPTComponentCommand::AddPPTComponentCommand(Layer& layer, const QString& id, const QString& offlineFileUrl,
                                               const QString& offlineFileMd5, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_componentId(id)
    , m_offlineFileUrl(offlineFileUrl)
    , m_offlineFileMd5(offlineFileMd5)
{
    setText(stepName("Insert"));
}

void AddPPTComponentCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    Page& page = *layer->page();
    // The id is 0 on the first redo and the recorded one afterwards. Without a model nothing is
    // added and the step leaves the layer alone.
    std::unique_ptr<ztc::Element> model = page.elementFactoryManager().CreateElement(kWidgetType, m_elementId);
    if (!model)
        return;
    ElementInitializer::instance()->initElement(page, kWidgetType, *model);
    ElementManager& manager = *layer->elementManager();
    // Puts the widget above the elements the manager lists: if the highest z value is 5, it gets
    // 6.
    model->SetZValue(element_util::maxZValue(manager.elements()) + 1);
    if (auto* widget = model->As<ztc::ElementWidget>()) {
        widget->SetUserData(presentationData(m_componentId, m_offlineFileUrl, m_offlineFileMd5));
        widget->SetWidgetReady(true);
        // The key is empty until mergeWith has taken one from the service's answer; a redo after
        // that writes it into the new model.
        widget->SetKey(m_widgetKey);
    }
    if (Element* element = manager.addElement(std::move(model), nullptr, true))
        m_elementId = element->id();
}

void AddPPTComponentCommand::undo()
{
    if (Page* page = removeAdded(*this, m_elementId))
        restorePageModified(*page);
}

// Qt offers a pushed command to the one before it only when both have the same id, so this one
// answers with the id of the service's commands to be offered theirs.
int AddPPTComponentCommand::id() const
{
    return WidgetServiceCommand::kId;
}

// Takes over the key from an answer meant for this widget, and true tells Qt to drop the answer as
// a step of its own. With widget 12 added here, an answer for widget 15 is refused and stays
// separate. Another insertion has the same command id but fails the cast, so two insertions never
// merge. A later answer replaces the key of an earlier one.
bool AddPPTComponentCommand::mergeWith(const QUndoCommand* other)
{
    const auto* answer = dynamic_cast<const WidgetServiceCommand*>(other);
    if (!answer || m_elementId == 0 || answer->widgetId() != m_elementId)
        return false;
    m_widgetKey = answer->widgetKey();
    return true;
}

// Files

AddElementsFromFilesCommand::AddElementsFromFilesCommand(Layer& layer, const QStringList& files, const QPoint& point,
                                                         QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_point(point)
{
    setText(stepName("Insert"));
    for (const QString& file : files) {
        // Only the part after the last dot counts: "talk.en.mp3" gives "mp3".
        const QString suffix = QFileInfo(file).suffix();
        if (ztcb::util::isImageSuffix(suffix))
            m_pictures.append(file);
        else if (ztcb::util::isAudioSuffix(suffix))
            m_audios.append(file);
        else if (ztcb::util::isVideoSuffix(suffix))
            m_videos.append(file);
    }
}

AddElementsFromFilesCommand::AddElementsFromFilesCommand(Layer& layer, const QHash<QString, QString>& names,
                                                         const QStringList& pictures, const QStringList& audios,
                                                         const QStringList& videos, const QPoint& point,
                                                         QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_names(names)
    , m_pictures(pictures)
    , m_audios(audios)
    , m_videos(videos)
    , m_point(point)
{
    setText(stepName("Insert"));
}

AddElementsFromFilesCommand::~AddElementsFromFilesCommand() = default;

void AddElementsFromFilesCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    Courseware& courseware = *layer->courseware();
    ElementManager& manager = *layer->elementManager();
    QList<Element*> made;
    // Nothing recorded means that this is the first redo, or that earlier ones made no element; in
    // both cases the files are read.
    if (m_added.empty()) {
        using Add = Element* (ElementManager::*)(const QString&, const QString&, const QPoint&, Id);
        // The three methods have the same signature, so one loop can call them through a pointer.
        // Pictures are made first, then sounds, then videos, even where the files were given in
        // another order.
        const std::pair<const QStringList*, Add> kinds[] = {{&m_pictures, &ElementManager::addImageElement},
                                                            {&m_audios, &ElementManager::addAudioElement},
                                                            {&m_videos, &ElementManager::addVideoElement}};
        for (const auto& [files, add] : kinds) {
            for (const QString& file : *files) {
                // A file that yields no element is passed over and the others are still added.
                if (Element* element = (manager.*add)(m_names.value(file), file, m_point, 0))
                    made.append(element);
            }
        }
        for (const Element* element : qAsConst(made)) {
            // Copies the finished element, with the id that undo uses to remove it, and keeps the
            // resource records it refers to for later redos.
            m_added.push_back(element->model()->Clone());
            m_resources.keepUsedBy(courseware, *element->model());
        }
    } else {
        // A save may have dropped the records of the files meanwhile.
        m_resources.restore(courseware);
        std::vector<std::unique_ptr<ztc::Element>> copies;
        // The manager takes ownership of the models it is given, so it gets fresh clones; m_added
        // has to stay whole for the next undo and redo.
        for (const auto& copy : m_added)
            copies.push_back(copy->Clone());
        made = manager.addElements(std::move(copies), nullptr, true);
    }
    if (selectOnRedo())
        layer->selectionModel()->selectElements(made, true);
    layer->page()->setModified(true);
}

void AddElementsFromFilesCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    // Rereads the records while the elements still use them. A save made after this undo may drop
    // them, and the next redo then restores these copies.
    m_resources.refresh(*layer->courseware());
    for (const auto& copy : m_added)
        layer->elementManager()->removeElement(copy->GetId());
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
