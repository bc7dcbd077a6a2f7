#pragma once

#include "editor/document/courseware/courseware.h"

#include <QString>
#include <QUndoStack>

#include <memory>

class Layer;
class Page;

namespace undo_test {

/// A small courseware that the undo tests open, with its undo stack. Its ids are fixed:
///
///     story 1: page 11 with the layers 201 (base) and 202, page 12 with the layer 203
///     story 2: page 21
///     page 11, layer 201: rectangle 101 with an effect and a click trigger that shows layer 202 and sets
///              "score", text 102, picture 103 (resource "pic-1"), group 104 of the rectangles 105 and 106,
///              dynamic panel 107 whose panel shows page 31 (a rectangle 108 on its layer 204), rectangle 109 with
///              a state whose member is the rectangle 110
///     page 11, layer 202: rectangle 111, picture 113 (resource "pic-2"), dynamic panel 114 whose panel shows
///              page 32 (a rectangle 115 on its layer 205)
///     page 11: two slices of primary media; the media library: two audio resources
///     the files of all its resources are in the shared resource folder
///     variables: "score" (number, id 1), "name" (text, id 2); each story page has a background colour of its own
///
/// The document counts as unmodified once made. Its id is "fixture" unless given.
class FixtureCourseware
{
public:
    /// `id` is the courseware's id, which a clipboard record names as its source.
    explicit FixtureCourseware(const QString& id = QStringLiteral("fixture"));

    /// Not after destroyCourseware().
    Courseware& courseware() { return *m_courseware; }
    QUndoStack& stack() { return m_stack; }
    Page& page(int id);
    Layer& layer(int pageId, int layerId);

    /// As when the editor closes the document while the stack still holds its commands.
    void destroyCourseware();

    /// Deletes what the document objects left to the event loop, as the editor's loop would between two steps.
    static void runDeferredDeletes();

    static constexpr int kUndoLimit = 200;

private:
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
    // Declared after the courseware, so that the commands go first.
    QUndoStack m_stack;
};

/// The model courseware that the fixture opens, as editor XML. A second fixture of another id stands for another
/// courseware, whose variables and ids clash with the first one's.
QString fixtureXml();

} // namespace undo_test
