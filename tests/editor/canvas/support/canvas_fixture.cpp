/*
 * Builds a small courseware in code, opens it in a page editor inside a shown window, and drives
 * that editor with synthetic mouse and key events. The model is written to XML and opened from it,
 * so tests work on a document that went through the editor's own loading. Positions given to the
 * mouse helpers are in page coordinates and are mapped to viewport pixels just before each event
 * is sent. Commands the editor yields land on the fixture's undo stack, and the destructor
 * detaches the page before the members go away.
 */
#include "tests/editor/canvas/support/canvas_fixture.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/state.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace canvas_test {

using namespace builder;

namespace {

// Zoom in percent: the window size below divides by 100, and the same number goes to setScale, so
// the two stay in step.
constexpr int kScale = 50;

/// Draws a dynamic panel as a plain box: the panel's own item comes with the property panels, above the canvas.
class PanelStandIn : public ElementItem
{
public:
    using ElementItem::ElementItem;
    static const QString kType;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(rect(), QColor("#c8d8ff"));
    }
};

const QString PanelStandIn::kType = QStringLiteral("dynamicPanel");

void drawPanelsAsBoxes()
{
    // A function-local static runs its initializer once per process, so the factory is added once
    // however many fixtures are created.
    static const bool added = [] {
        ElementItemFactoryManager::addDefaultFactory(
            [] { return std::make_unique<ElementItemFactoryTmpl<PanelStandIn>>(); });
        return true;
    }();
    Q_UNUSED(added);
}

// Ids are fixed by hand because tests look pages, layers and elements up by number. Page 11 holds
// the general mix of elements, page 12 has a media resource and no elements, and page 13 holds
// shapes. Keep new ids distinct from those already used.
std::string buildXml()
{
    ztc::Courseware model(&Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    ztc::Page& page = AddPage(story, 11);
    page.GetLayerAt(0)->SetId(201);
    ztc::ElementList& elements = page.GetLayerAt(0)->GetElements();
    Placed(Add<ztc::ElementRect>(elements, 101), 100, 100, 200, 100);
    Placed(Add<ztc::ElementRect>(elements, 102), 500, 100, 200, 100);
    auto& group = Placed(Add<ztc::ElementGroup>(elements, 104), 100, 400, 300, 100);
    // Members keep their place in the group too.
    Placed(Add<ztc::ElementRect>(group, 105), 100, 400, 100, 60);
    // The local position is the offset from the group's corner: 300 - 100 = 200 across and 440 -
    // 400 = 40 down. Member 105 sits on that corner, so it has no offset to set. Moving the group
    // or this member here means updating both numbers.
    ztc::PropertyLayout& member = Placed(Add<ztc::ElementRect>(group, 106), 300, 440, 100, 60).GetLayout();
    member.localX = 200;
    member.localY = 40;
    Placed(Add<ztc::ElementRect>(elements, 107), 800, 100, 100, 100).SetLocked(true);
    auto& line = Placed(Add<ztc::ElementLine>(elements, 108), 800, 400, 200, 100);
    line.AddPoint({0, 0});
    line.AddPoint({200, 100});
    auto& star = Placed(Add<ztc::ElementStar>(elements, 109), 1000, 100, 120, 120);
    star.AddPoint({0, 1000});
    star.AddPoint({0, 500});
    // The id must match the resource added to the model below and the name of the PNG that
    // writeResourceFiles() saves.
    Placed(Add<ztc::ElementPic>(elements, 110), 600, 620, 80, 60).SetResId("pic-1");
    auto& text = Placed(Add<ztc::ElementText>(elements, 113), 100, 260, 300, 60);
    text.SetContent("<p>Hello</p>");
    Placed(Add<ztc::ElementRadioButton>(elements, 114), 100, 640, 100, 40);
    Placed(Add<ztc::ElementRadioButton>(elements, 115), 250, 640, 100, 40);
    auto& panel = Placed(Add<ztc::ElementDynamicPanel>(elements, 111), 900, 620, 200, 80);
    // This page belongs to the panel and is not added to the story, so element 112 is reached
    // through panel 111 and not through page 11's own list.
    ztc::PagePtr panelPage = NewPage(model, 31);
    panelPage->GetLayerAt(0)->SetId(204);
    Placed(Add<ztc::ElementRect>(*panelPage, 112), 10, 10, 60, 40);
    panel.AddPanel("shown", panelPage);
    model.GetResources().Add("pic-1", "png", "picture", "", 1024, "", "image", ztc::ResourceLocation::Local);
    ztc::Page& second = AddPage(story, 12);
    second.GetLayerAt(0)->SetId(203);
    second.GetMediaResources().Add(Slice("movie", 0, 5000, ztc::MediaType::Video));
    ztc::Page& shapes = AddPage(story, 13);
    shapes.GetLayerAt(0)->SetId(205);
    ztc::ElementList& shapeElements = shapes.GetLayerAt(0)->GetElements();
    Placed(Add<ztc::ElementArrow>(shapeElements, 116), 100, 100, 200, 100).AddPoint({140, 70});
    auto& bracket = Placed(Add<ztc::ElementBracket>(shapeElements, 117), 400, 100, 40, 200);
    bracket.AddPoint({0, 20});
    bracket.AddPoint({0, 100});
    return courseware_util::toEditorXml(model).toStdString();
}

/// The file of the picture's resource, in the folder that all coursewares share.
void writeResourceFiles()
{
    const QString dir = courseware_folders::coursewareResDir();
    QDir().mkpath(dir);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The file name is appended directly, so the folder path has to end with a separator. A failed
    // save is recorded as a test failure here, without stopping the set-up.
    EXPECT_TRUE(picture.save(dir + QStringLiteral("pic-1.png"), "PNG"));
}

} // namespace

void openFixtureCourseware(Courseware& courseware)
{
    EXPECT_TRUE(courseware_util::openFromXml(courseware, QString::fromStdString(buildXml())));
    courseware.setResRootDir(courseware_folders::coursewareResDir());
    courseware.setId(QStringLiteral("canvas-fixture"));
    // Comes last, so that nothing the calls above do to the flag leaves a freshly opened
    // courseware marked as modified.
    courseware.setModified(false);
}

CanvasFixture::CanvasFixture()
    : CanvasFixture(&openFixtureCourseware, 11)
{}

// The opener fills the courseware, and pageId must name a page it contains. The picture file and
// the panel factory are put in place first, before a page is shown that needs them.
CanvasFixture::CanvasFixture(const std::function<void(Courseware&)>& open, int pageId)
{
    writeResourceFiles();
    drawPanelsAsBoxes();
    EXPECT_TRUE(useEditorStyle());
    // What an earlier test copied would change what the canvas may paste.
    QApplication::clipboard()->clear();
    open(*m_courseware);

    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is the parent and deletes the editor, so m_edit is a plain pointer that must not
    // be deleted separately.
    m_edit = new PageEdit(false, Qt::AlignCenter, &m_window);
    layout->addWidget(m_edit);
    QObject::connect(m_edit, &PageEdit::undoCommandYielded, &m_undo.stack(),
                     [&](QUndoCommand* command) { undo_stack::pushYieldedTo(m_undo.stack(), command); });
    // At 50 percent this gives 1280 * 50 / 100 + 40 = 680 by 720 * 50 / 100 + 40 = 400 pixels, the
    // whole page with a margin of 40 in each direction.
    m_window.resize(1280 * kScale / 100 + 40, 720 * kScale / 100 + 40);
    EXPECT_TRUE(test_support::showAndActivate(m_window));
    m_edit->setPage(&page(pageId));
    m_edit->setScale(kScale);
    view().setFocus();
    // Lets pending events run, so a test starts from a settled window.
    test_support::drainEvents();
}

CanvasFixture::~CanvasFixture()
{
    // Order matters: the editor lets go of the page and the undo commands, which are built on
    // elements, are dropped while the courseware still exists.
    m_edit->setPage(nullptr);
    m_undo.stack().clear();
    test_support::drainEvents();
}

Page& CanvasFixture::page(int id)
{
    Page* found = m_courseware->pageById(id);
    EXPECT_TRUE(found) << "no page " << id;
    return *found;
}

// Follows the page's selection model, so the result can change when a test switches the layer
// being edited.
Layer& CanvasFixture::layer(int pageId)
{
    return *page(pageId).selectionModel()->currentLayerToEdit();
}

Element& CanvasFixture::element(int id, int pageId)
{
    Element* found = page(pageId).elementById(id);
    EXPECT_TRUE(found) << "no element " << id;
    return *found;
}

// Searches the scene's current layer only, unlike element(), which can look on another page.
ElementItem* CanvasFixture::item(int id)
{
    return m_edit->scene()->currentLayerItem()->elementItem(id);
}

PageGraphicsView& CanvasFixture::view()
{
    return *m_edit->view();
}

// The result is in whole viewport pixels. At 50 percent one pixel covers two page units, so odd
// page coordinates can't be hit exactly.
QPoint CanvasFixture::viewPos(const QPointF& pagePos)
{
    return view().mapFromScene(pagePos);
}

QString CanvasFixture::savedXml()
{
    return courseware_util::toEditorXml(*m_courseware);
}

void CanvasFixture::click(const QPointF& pagePos, Qt::KeyboardModifiers modifiers)
{
    press(pagePos, modifiers);
    release(pagePos, modifiers);
}

// Mouse events go to the viewport, because that is the widget through which a graphics view
// receives them.
void CanvasFixture::press(const QPointF& pagePos, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    QTest::mousePress(view().viewport(), button, modifiers, viewPos(pagePos));
}

// The event's own button is NoButton, as Qt expects for a move; the buttons held down travel in
// the separate buttons argument.
void CanvasFixture::move(const QPointF& pagePos, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // QTest::mouseMove sends no buttons or modifiers, which a drag needs.
    QMouseEvent event(QEvent::MouseMove, viewPos(pagePos), view().viewport()->mapToGlobal(viewPos(pagePos)),
                      Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(view().viewport(), &event);
}

void CanvasFixture::release(const QPointF& pagePos, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    QTest::mouseRelease(view().viewport(), button, modifiers, viewPos(pagePos));
}

// Moves are evenly spaced and the last one lands on the target. From x 100 to 200 in 4 steps they
// fall at 125, 150, 175 and 200. With zero steps the loop is skipped, leaving a press and a
// release.
void CanvasFixture::drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers, int steps)
{
    press(from, modifiers);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * i / steps, modifiers);
    release(to, modifiers);
}

// Sends the press alone, so a test can hold a key down or repeat it; pair it with keyRelease()
// where the release matters. The event carries no text, only the key code and modifiers.
void CanvasFixture::key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&view(), &event);
}

void CanvasFixture::keyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&view(), &event);
}

void CanvasFixture::select(std::initializer_list<int> ids)
{
    QList<Element*> elements;
    for (const int id : ids)
        elements.append(&element(id));
    layer().selectionModel()->selectElements(elements, true);
}

// Gives the element a normal state, then a hover state copied from it, and returns the state the
// page is editing afterwards. Returns null if the normal state wasn't created. The two states are
// pushed as separate commands.
State* editHoverState(CanvasFixture& canvas, int elementId)
{
    canvas.select({elementId});
    Element& element = canvas.element(elementId);
    auto* start = new undo_cmds::AddNormalStateCommand(&element);
    start->add();
    canvas.stack().push(start);
    // Can only be looked up once the first command has run, since that command creates it.
    const State* normal = element.stateByName("normal");
    if (!normal)
        return nullptr;
    auto hover = std::make_unique<ztc::State>(*normal->value());
    // The copy carries the normal state's id and name, so both are replaced to keep the two states
    // apart.
    hover->SetId(ztc::State::GetNewId());
    hover->SetName("hover");
    hover->SetParentElementId(element.id());
    auto* add = new undo_cmds::AddStateCommand(&element);
    // Ownership of the new state passes to the command, so hover is empty from here on.
    add->add(normal->id(), std::move(hover), false);
    canvas.stack().push(add);
    return canvas.page().currentEditState();
}

} // namespace canvas_test
