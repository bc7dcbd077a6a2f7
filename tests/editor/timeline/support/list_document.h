#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"
#include "tests/model/document_builder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace list_test {

/// A small courseware for the list views, opened from editor XML, with an undo stack of its own. Its ids are fixed:
///
///     story 1: page 11 "Welcome" with the layers 201 (base, "Base") and 202 ("Notes"); page 12 "Quiz" with the
///              base layer 203; page 13 "Close"
///     page 11, layer 201, front-most first: input 107 (digits only), group 104 "Pair" of the rectangles 106 and
///              105, text 102 "Title", rectangle 101 "Box"
///     page 11, layer 202: rectangle 111 "Note"
///     the pages' primary media last 4000, 9000 and 2000 ms
///     story 2: page 21
///
/// The document counts as unmodified once made.
class ListDocument
{
public:
    ListDocument();
    ~ListDocument();

    Courseware& courseware() { return *m_courseware; }
    QUndoStack& stack() { return m_undo.stack(); }
    Page& page(int id);
    Layer& layer(int pageId, int layerId);
    Element& element(int pageId, int elementId);

private:
    undo_stack::Scoped m_undo;
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
};

namespace detail {

using namespace builder;

template <class Kind>
Kind& placed(Kind& element, const char* name, int z, int x = 10, int y = 10)
{
    element.SetName(name);
    element.SetZValue(z);
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = 80;
    layout.height = 40;
    return element;
}

inline ztc::Page& addPage(ztc::Story& story, int id, const char* title, std::int64_t length)
{
    ztc::Page& page = AddPage(story, id);
    page.SetName(title);
    page.GetMediaResources().Add(Slice("", 0, length, ztc::MediaType::Empty));
    return page;
}

inline std::string buildXml()
{
    ztc::Courseware model(&Factories());
    model.SetWidth(1280);
    model.SetHeight(720);

    ztc::Story& first = *model.AddStory(1);
    ztc::Page& welcome = addPage(first, 11, "Welcome", 4000);
    ztc::Layer& base = *welcome.GetLayerAt(0);
    base.SetId(201);
    base.SetName("Base");
    base.SetExpanded(true);
    ztc::Layer& notes = *welcome.NewLayer(1, 202);
    notes.SetName("Notes");
    notes.SetIndex(1);
    notes.SetSceneVisible(true);
    notes.SetExpanded(true);

    ztc::ElementList& elements = base.GetElements();
    placed(Add<ztc::ElementRect>(elements, 101), "Box", 1);
    placed(Add<ztc::ElementText>(elements, 102), "Title", 2, 100).SetContent("<p>Hello</p>");
    auto& group = placed(Add<ztc::ElementGroup>(elements, 104), "Pair", 3, 10, 100);
    placed(Add<ztc::ElementRect>(group, 105), "Left", 1, 10, 100);
    placed(Add<ztc::ElementRect>(group, 106), "Right", 2, 50, 120);
    placed(Add<ztc::ElementInputText>(elements, 107), "Digits", 4, 300).SetDigitalOnly(true);
    placed(Add<ztc::ElementRect>(notes.GetElements(), 111), "Note", 1, 500, 300);

    addPage(first, 12, "Quiz", 9000).GetLayerAt(0)->SetId(203);
    addPage(first, 13, "Close", 2000);
    AddPage(*model.AddStory(2), 21);
    return courseware_util::toEditorXml(model).toStdString();
}

} // namespace detail

inline ListDocument::ListDocument()
{
    EXPECT_TRUE(courseware_util::openFromXml(*m_courseware, QString::fromStdString(detail::buildXml())));
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    m_courseware->setId(QStringLiteral("lists"));
    m_courseware->setModified(false);
}

inline ListDocument::~ListDocument()
{
    m_undo.stack().clear();
    m_courseware.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline Page& ListDocument::page(int id)
{
    Page* found = m_courseware->pageById(id);
    EXPECT_TRUE(found) << "no page " << id;
    return *found;
}

inline Layer& ListDocument::layer(int pageId, int layerId)
{
    Layer* found = page(pageId).layerById(layerId);
    EXPECT_TRUE(found) << "no layer " << layerId;
    return *found;
}

inline Element& ListDocument::element(int pageId, int elementId)
{
    Element* found = element_util::elementInPageById(&page(pageId), elementId);
    EXPECT_TRUE(found) << "no element " << elementId;
    return *found;
}

} // namespace list_test
