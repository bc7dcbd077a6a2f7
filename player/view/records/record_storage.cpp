/*
 * Turns a record tree into nested JSON and back. Writing starts at the courseware and goes down
 * through stories, pages, layers and elements, with one small function per level; reading goes
 * down the same way. writeTable() and readTable() carry the step between levels: they turn a map
 * into an array and back, and take the function for one child as an argument. The writer and
 * reader of a level have to agree on the member names, since nothing else ties them together.
 */
#include "player/view/records/record_storage.h"

#include "player/view/records/courseware_record.h"
#include "player/view/records/story_record.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ztcp {

namespace {

/// A table of children is an array of objects, each of which has the child's "id".
template <class Table, class Write>
QJsonArray writeTable(const Table& table, Write write)
{
    // The id goes in after the child has been written, so it replaces any "id" that the child's
    // own writer put there. A variable 3 with the value "a" becomes {"value": "a", "id": 3}.
    QJsonArray array;
    for (const auto& [id, child] : table) {
        QJsonObject object = write(child);
        object.insert("id", id);
        array.append(object);
    }
    return array;
}

template <class Table, class Read>
void readTable(const QJsonValue& array, Table& table, Read read)
{
    // A value that is no array gives no entries. An entry replaces the child already held under
    // its id, so of two entries with the same id the later one stays; one without an id lands
    // under 0.
    for (const QJsonValue entry : array.toArray())
        table[entry["id"].toInt()] = read(entry.toObject());
}

QJsonObject writeElement(const std::unique_ptr<ElementRecord>& element)
{
    QJsonObject object;
    element->write(object);
    return object;
}

std::unique_ptr<ElementRecord> readElement(const QJsonObject& object)
{
    // "type" has to be looked up first, because it decides which class of record is made to read
    // the rest.
    std::unique_ptr<ElementRecord> element = createElementRecord(object["type"].toString());
    element->read(object);
    return element;
}

QJsonObject writeExercise(const ExerciseRecord& exercise)
{
    // The questions are keyed by number, which JSON members cannot be, so each becomes an object
    // with its key in "inputTarget". The inputs keep their order in the list.
    QJsonArray questions;
    for (auto question = exercise.questions.begin(); question != exercise.questions.end(); ++question) {
        QJsonArray inputs;
        for (const DragDropExercise::Input& input : question.value())
            inputs.append(QJsonObject{{"id", input.id}, {"x", input.origin.x()}, {"y", input.origin.y()}});
        questions.append(QJsonObject{{"inputTarget", question.key()}, {"inputs", inputs}});
    }
    return {{"questions", questions}, {"done", exercise.done}};
}

ExerciseRecord readExercise(const QJsonObject& object)
{
    ExerciseRecord exercise;
    for (const QJsonValue question : object["questions"].toArray()) {
        QList<DragDropExercise::Input> inputs;
        for (const QJsonValue input : question["inputs"].toArray())
            inputs.append({input["id"].toInt(), {input["x"].toDouble(), input["y"].toDouble()}});
        exercise.questions.insert(question["inputTarget"].toInt(), inputs);
    }
    exercise.done = object["done"].toBool();
    return exercise;
}

QJsonObject writeLayer(const LayerRecord& layer)
{
    return {{"visible", layer.visible},
            {"elements", writeTable(layer.elements, writeElement)},
            {"exercise", writeExercise(layer.exercise)}};
}

LayerRecord readLayer(const QJsonObject& object)
{
    LayerRecord layer;
    // The default matches that of LayerRecord, and also applies when the member is no boolean.
    layer.visible = object["visible"].toBool(true);
    readTable(object["elements"], layer.elements, readElement);
    layer.exercise = readExercise(object["exercise"].toObject());
    return layer;
}

QJsonObject writePage(const PageRecord& page)
{
    return {{"prohibitSkip", page.prohibitSkip},
            {"answered", page.answered},
            {"layers", writeTable(page.layers, writeLayer)}};
}

PageRecord readPage(const QJsonObject& object)
{
    PageRecord page;
    page.prohibitSkip = object["prohibitSkip"].toBool();
    page.answered = object["answered"].toBool();
    readTable(object["layers"], page.layers, readLayer);
    return page;
}

QJsonObject writeStory(const std::unique_ptr<StoryRecord>& story)
{
    return {{"pages", writeTable(story->pages, writePage)}};
}

std::unique_ptr<StoryRecord> readStory(const QJsonObject& object)
{
    auto story = std::make_unique<StoryRecord>();
    readTable(object["pages"], story->pages, readPage);
    return story;
}

} // namespace

void RecordStorage::write(const CoursewareRecord& record)
{
    // Each insert replaces the whole member, so stories or variables from an earlier write() do
    // not linger.
    m_object->insert("stories", writeTable(record.stories, writeStory));
    m_object->insert("variables", writeTable(record.variables, [](const QString& value) {
                         return QJsonObject{{"value", value}};
                     }));
}

void RecordStorage::read(CoursewareRecord& record) const
{
    readTable(m_object->value("stories"), record.stories, readStory);
    readTable(m_object->value("variables"), record.variables,
              [](const QJsonObject& variable) { return variable["value"].toString(); });
}

} // namespace ztcp
