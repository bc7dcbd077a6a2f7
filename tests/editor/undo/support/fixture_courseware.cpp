/*
 * Builds a courseware with the model's builder functions, writes it out as editor XML and opens
 * that XML in an editor courseware, so the tests work on a document that has been through loading.
 * The constructor first writes the picture and audio files, then opens the document, and marks it
 * unmodified as its last step. The courseware can be destroyed on its own, which leaves the undo
 * stack and its commands alive.
 */
#include "tests/editor/undo/support/fixture_courseware.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/effects/effect.h"
#include "model/triggers/trigger_action.h"
#include "model/variables/variable_manager.h"
#include "tests/model/document_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace undo_test {

using namespace builder;

namespace {

ztc::Layer& addLayer(ztc::Page& page, int id)
{
    return *page.NewLayer(page.GetLayerCount(), id);
}

// Returns the element as its own type, so that a call such as SetResId() can follow directly. Only
// the position varies; the size is 80 by 40 for each element.
template <class Kind>
Kind& placed(Kind& element, int x, int y)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = 80;
    layout.height = 40;
    return element;
}

/// The files of the fixture's resources, in the folder that all coursewares share.
void writeResourceFiles()
{
    const QString dir = courseware_folders::coursewareResDir();
    QDir().mkpath(dir);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The file name is joined on without a separator, so the folder's path has to end in one.
    EXPECT_TRUE(picture.save(dir + QStringLiteral("pic-1.png"), "PNG"));
    picture.fill(Qt::darkRed);
    EXPECT_TRUE(picture.save(dir + QStringLiteral("pic-2.png"), "PNG"));
    for (const char* name : {"voice-1.mp3", "voice-2.mp3"}) {
        QFile file(dir + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Character 6 of the name is its digit, so the first file holds 64 times '1' and the
        // second 64 times '2': the two differ in content, as the pictures do in colour.
        file.write(QByteArray(64, name[6]));
    }
}

void addResources(ztc::Courseware& model)
{
    model.GetResources().Add("pic-1", "png", "picture", "", 1024, "", "image", ztc::ResourceLocation::Local);
    model.GetResources().Add("pic-2", "png", "upper picture", "", 1024, "", "image", ztc::ResourceLocation::Local);
    model.GetResources().Add("voice-1", "mp3", "voice", "", 2048, "", "audio", ztc::ResourceLocation::Local);
    model.GetResources().Add("voice-2", "mp3", "music", "", 4096, "", "audio", ztc::ResourceLocation::Local);
    model.GetMediaResources().Add(Slice("voice-1", 0, 4000));
    model.GetMediaResources().Add(Slice("voice-2", 0, 9000));
}

void fillFirstPage(ztc::Courseware& model, ztc::Page& page)
{
    ztc::Layer& base = *page.GetLayerAt(0);
    // The page already comes with a layer; giving it a fixed id lets tests and cases look it up by
    // number.
    base.SetId(201);
    // Made before the elements, because the click trigger of rectangle 101 needs this layer's id
    // as its target.
    ztc::Layer& upper = addLayer(page, 202);
    ztc::ElementList& elements = base.GetElements();

    auto& rect = placed(Add<ztc::ElementRect>(elements, 101), 10, 10);
    rect.SetName("Box");
    rect.GetEffects().Add(std::make_unique<ztc::Effect>(401));
    ztc::TriggerCase& click = AddTrigger(rect.GetTriggers());
    AddAction<ztc::ShowLayerAction>(click, ztc::ActionType::ShowLayer).targetId = upper.GetId();
    auto& assign = AddAction<ztc::AssignmentAction>(click, ztc::ActionType::Assignment);
    // Sets variable 1, "score", to 3. The variable is named by its id, whereas the constant has 0
    // there and carries its value as text.
    assign.lvalue = ztc::Operand(ztc::OperandType::Variable, 1);
    assign.rvalue = ztc::Operand(ztc::OperandType::Number, 0, "3");

    auto& text = placed(Add<ztc::ElementText>(elements, 102), 100, 10);
    text.SetContent("<p>Hello</p>");
    placed(Add<ztc::ElementPic>(elements, 103), 200, 10).SetResId("pic-1");

    auto& group = placed(Add<ztc::ElementGroup>(elements, 104), 10, 100);
    placed(Add<ztc::ElementRect>(group, 105), 10, 100);
    placed(Add<ztc::ElementRect>(group, 106), 50, 120);

    auto& panel = placed(Add<ztc::ElementDynamicPanel>(elements, 107), 300, 100);
    // Made from the model and not added to a story; it is attached through the panel below.
    ztc::PagePtr panelPage = NewPage(model, 31);
    panelPage->GetLayerAt(0)->SetId(204);
    placed(Add<ztc::ElementRect>(*panelPage, 108), 0, 0);
    panel.AddPanel("shown", panelPage);

    auto& owner = placed(Add<ztc::ElementRect>(elements, 109), 400, 10);
    auto member = std::make_unique<ztc::ElementRect>(110);
    // Positioned before it is handed over, since `member` is null after the move.
    placed(*member, 400, 10);
    owner.GetStates().AddByName("normal")->addElement(std::move(member));

    placed(Add<ztc::ElementRect>(upper.GetElements(), 111), 500, 300);
    placed(Add<ztc::ElementPic>(upper.GetElements(), 113), 600, 300).SetResId("pic-2");
    auto& upperPanel = placed(Add<ztc::ElementDynamicPanel>(upper.GetElements(), 114), 700, 300);
    ztc::PagePtr upperPanelPage = NewPage(model, 32);
    upperPanelPage->GetLayerAt(0)->SetId(205);
    placed(Add<ztc::ElementRect>(*upperPanelPage, 115), 0, 0);
    upperPanel.AddPanel("first", upperPanelPage);
    page.GetMediaResources().Add(Slice("voice-1", 0, 4000));
    page.GetMediaResources().Add(Slice("voice-2", 0, 9000));
}

// The model lives only for this call. What leaves it is text, so each fixture opens a document of
// its own and shares no objects with another.
std::string buildXml()
{
    ztc::Courseware model(&Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    model.GetVariables().Add(1, ztc::VariableType::Number, "score", "0");
    model.GetVariables().Add(2, ztc::VariableType::Text, "name", "");
    addResources(model);

    ztc::Story& first = *model.AddStory(1);
    ztc::Page& page = AddPage(first, 11);
    page.SetBackgroundColor("#ff336699");
    fillFirstPage(model, page);
    ztc::Page& second = AddPage(first, 12);
    second.SetBackgroundColor("#ffffcc00");
    second.GetLayerAt(0)->SetId(203);
    placed(Add<ztc::ElementRect>(second, 112), 20, 20);
    AddPage(*model.AddStory(2), 21).SetBackgroundColor("#ff202020");
    return courseware_util::toEditorXml(model).toStdString();
}

} // namespace

QString fixtureXml()
{
    return QString::fromStdString(buildXml());
}

FixtureCourseware::FixtureCourseware(const QString& id)
{
    // QUndoStack accepts a limit only while it is empty, so this comes before any push. With 200
    // against the random walk's 160 steps no command is dropped from the bottom, and the stack's
    // index keeps matching the walk's list of documents.
    m_stack.setUndoLimit(kUndoLimit);
    writeResourceFiles();
    EXPECT_TRUE(courseware_util::openFromXml(*m_courseware, fixtureXml()));
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    m_courseware->setId(id);
    m_courseware->setModified(false);
}

// Finds the pages shown in panels too, such as 31, not only those of a story.
Page& FixtureCourseware::page(int id)
{
    Page* found = m_courseware->pageById(id);
    EXPECT_TRUE(found) << "no page " << id;
    return *found;
}

Layer& FixtureCourseware::layer(int pageId, int layerId)
{
    Layer* found = page(pageId).layerById(layerId);
    EXPECT_TRUE(found) << "no layer " << layerId << " on page " << pageId;
    return *found;
}

void FixtureCourseware::destroyCourseware()
{
    // The stack stays as it is, so its commands outlive the document. Objects that the destructor
    // leaves to deleteLater() go as well, before a test goes on to use or clear the stack.
    m_courseware.reset();
    runDeferredDeletes();
}

void FixtureCourseware::runDeferredDeletes()
{
    // Null stands for all receivers of the calling thread. Naming the event type leaves other
    // posted events in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace undo_test
