/*
 * Feeds the canvas view clipboard contents and drag events and checks what reaches the page. Each
 * test builds its own fixture, hands over mime data, and then checks the element, layer or trigger
 * count, the undo stack or the view's signal. The clipboard belongs to the whole application and
 * outlives a fixture, so a test must set it before it pastes. File lists do not become elements
 * here: the view only asks for them through addFilesRequested.
 */
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "model/triggers/trigger.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

int elementCount(CanvasFixture& canvas)
{
    return canvas.layer().elementManager()->elements().size();
}

// The clipboard takes ownership of the data, so callers pass a heap object and must neither delete
// it nor keep it on the stack.
void setClipboard(QMimeData* data)
{
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

TEST(CanvasClipboard, PlainTextBecomesATextElement)
{
    CanvasFixture canvas;
    auto* data = new QMimeData;
    data->setText("A new line of the lesson");
    setClipboard(data);
    const int before = elementCount(canvas);
    EXPECT_TRUE(canvas.view().canPaste());
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(elementCount(canvas), before + 1);
    EXPECT_EQ(canvas.stack().count(), 1);
}

// canPaste() and paste() must agree on the refusal, and the empty undo stack shows that no step
// was left behind.
TEST(CanvasClipboard, TextIsNotPastedIntoAPicture)
{
    CanvasFixture canvas;
    auto* data = new QMimeData;
    data->setText("words");
    setClipboard(data);
    canvas.select({110});
    EXPECT_FALSE(canvas.view().canPaste());
    EXPECT_FALSE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(canvas.stack().count(), 0);
}

// The clipboard offers HTML and pixels at once; the paste must take the pixels and add one image
// element, not a text element.
TEST(CanvasClipboard, HtmlWithAWebPictureIsPastedAsThePicture)
{
    CanvasFixture canvas;
    auto* data = new QMimeData;
    data->setHtml("<p>look</p><img src=\"https://example.org/a.png\">");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    setClipboard(data);
    const int before = elementCount(canvas);
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(elementCount(canvas), before + 1);
    const Element* added = canvas.layer().elementManager()->elements().last();
    EXPECT_TRUE(added->isType("image"));
}

TEST(CanvasClipboard, AFileListAsksForTheFiles)
{
    CanvasFixture canvas;
    auto* data = new QMimeData;
    data->setData("text/uri-list", "file:///tmp/a.png\r\nfile:///tmp/b.mp3\r\n");
    setClipboard(data);
    QSignalSpy requested(&canvas.view(), &PageGraphicsView::addFilesRequested);
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toStringList(), QStringList({"/tmp/a.png", "/tmp/b.mp3"}));
}

TEST(CanvasClipboard, CutBytesPasteNothing)
{
    CanvasFixture canvas;
    auto* data = new QMimeData;
    // The length is given because the bytes start with a zero, at which a plain string constructor
    // would stop: 4 escaped bytes, 7 letters and the closing zero make 12.
    data->setData(ElementMimeData::kType, QByteArray("\x00\x00\x00\x05garbage", 12));
    setClipboard(data);
    const int before = elementCount(canvas);
    canvas.view().paste(TextPasteOption::PasteTarget);
    EXPECT_EQ(elementCount(canvas), before);
}

TEST(CanvasClipboard, DroppedElementsAndFilesArrive)
{
    CanvasFixture canvas;
    canvas.select({102});
    // The test owns this object: the drag events only point to it, so it has to live until the
    // drop is handled and is deleted by hand below.
    QMimeData* elements = ElementMimeData(canvas.layer().selectionModel()->selectedElements(), false).toQMimeData();
    QWidget* viewport = canvas.view().viewport();
    const QPoint at = canvas.viewPos({640, 500});
    QDragEnterEvent enter(at, Qt::CopyAction, elements, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, elements, Qt::LeftButton, Qt::NoModifier);
    const int before = elementCount(canvas);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(elementCount(canvas), before + 1);
    delete elements;

    QMimeData files;
    files.setData("text/uri-list", "file:///tmp/c.png\r\n");
    QSignalSpy requested(&canvas.view(), &PageGraphicsView::addFilesRequested);
    QDragEnterEvent fileEnter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &fileEnter);
    EXPECT_TRUE(fileEnter.isAccepted());
    QDropEvent fileDrop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &fileDrop);
    ASSERT_EQ(requested.count(), 1);
    // The second argument is the drop point turned back from viewport to page coordinates, so the
    // (640, 500) given to viewPos() returns unchanged.
    EXPECT_EQ(requested.first().at(1).toPoint(), QPoint(640, 500));

    QMimeData nothing;
    // The explicit length keeps the leading zero and the 17 characters after it; a list that
    // starts this way is refused already on entering.
    nothing.setData("text/uri-list", QByteArray("\0file:///tmp/d.png", 18));
    QDragEnterEvent refused(at, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace

namespace {

// The page is filled to 18 layers: two more would make 20 and nothing is pasted, one more makes 19
// and is. paste() returns true in both cases, so only the layer count and the undo stack tell them
// apart.
TEST(CanvasClipboard, LayersArePastedUpToNineteenOnAPage)
{
    CanvasFixture canvas;
    Page& page = canvas.page();
    while (page.layerCount() < 18)
        page.newLayer(page.layers().last()->id());
    Page& other = canvas.page(12);
    other.newLayer(other.baseLayer()->id());
    const auto copyLayers = [&other](int count) {
        setClipboard(LayerMimeData(constParts(other.layers().mid(0, count)), false).toQMimeData());
    };
    copyLayers(2);
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(page.layerCount(), 18) << "two more would make 20";
    EXPECT_EQ(canvas.stack().count(), 0);
    copyLayers(1);
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(page.layerCount(), 19);
    EXPECT_EQ(canvas.stack().count(), 1);
}

TEST(CanvasClipboard, ATriggerIsPastedOntoTheOneSelectedElementInOneStep)
{
    CanvasFixture canvas;
    ztc::TriggerList& source = canvas.element(101).model()->GetTriggers();
    builder::AddTrigger(source);
    setClipboard(TriggerMimeData(canvas.courseware(), source.GetAt(0)).toQMimeData());
    canvas.select({102});
    ASSERT_TRUE(canvas.view().canPaste());
    const ztc::TriggerList& target = canvas.element(102).model()->GetTriggers();
    // Taken after the trigger was added to element 101 directly in the model, so the comparison
    // after the undo covers the paste alone.
    const QString before = canvas.savedXml();
    EXPECT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    ASSERT_EQ(canvas.stack().count(), 1);
    EXPECT_EQ(target.GetCount(), 1);
    canvas.stack().undo();
    EXPECT_EQ(target.GetCount(), 0);
    EXPECT_TRUE(canvas.savedXml() == before);
}

} // namespace
