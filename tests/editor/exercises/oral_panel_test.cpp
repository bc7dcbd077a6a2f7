/*
 * Drives the oral settings panel through its own widgets and checks the model, the undo stack and
 * the element's modified flag after each edit. A panel comes either from a selection, as the
 * settings panel hosts it, or is built directly with its undo commands wired to the stack by hand.
 * An edit must be one step that undo takes back whole, while opening the panel, looking through
 * another layer or having an upload refused must leave no step. The upload tests also go through a
 * real file dialog, the conversion of the file and its playback.
 */
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/exercises/exercise_components.h"
#include "editor/exercises/oral/property_oral_widget.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"

#include "editor/document/selection/page_selection_model.h"
#include "editor/widgets/text/text_edit.h"
#include "media/media_engine.h"
#include "model/elements/element_oral_control.h"
#include "model/properties/property_oral.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <memory>

namespace {

struct OralPanel : properties_test::PanelPage
{
    static void SetUpTestSuite()
    {
        // Before the first settings panel, which copies the registry.
        exercise_components::registerAll();
        ASSERT_TRUE(useEditorStyle());
    }
    OralPanel()
    {
        test_support::useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    // Runs after the locals of the test body are gone but before the base fixture's members are,
    // so a panel held by the test ends before the engine does, while one inside the host outlives
    // it.
    ~OralPanel() override { ztcm::MediaEngine::uninit(); }

    Element* addOral()
    {
        Element* element = add(ztc::ElementOralControl::kTypeName);
        // Starts from an unmodified element, so a later modified flag can only come from what the
        // test does.
        element->setModified(false);
        return element;
    }
    static ztc::ElementOralControl& oralOf(Element* element)
    {
        return *element->model()->As<ztc::ElementOralControl>();
    }
    /// The panel of the selection, as the settings panel shows it.
    PropertyOralWidget* shown(const QList<Element*>& elements)
    {
        select(elements);
        auto* panel = host.findChild<PropertyOralWidget*>();
        EXPECT_TRUE(panel);
        // A missing panel is reported but still returned as null, so callers assert on the result
        // before using it.
        return panel;
    }
    // The list must not be empty: the panel is built on the oral property of its first element.
    // The caller owns the panel, and it is not the one that shown() finds in the host.
    std::unique_ptr<PropertyOralWidget> make(const QList<Element*>& elements)
    {
        auto panel = std::make_unique<PropertyOralWidget>(
            &courseware, *elements.first()->model()->GetPropertyByType(ztc::PropertyType::Oral), elements);
        // Carries the panel's edits to the undo stack; the step counts in the tests that use
        // make() depend on this connection.
        QObject::connect(panel.get(), &PropertyWidget::undoCommandYielded, panel.get(), &undo_stack::pushYielded);
        return panel;
    }
    template <typename Widget>
    static Widget* child(QWidget& panel, const char* name)
    {
        auto* widget = panel.findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        // A failed lookup names the missing widget and then returns null, which most callers
        // dereference at once, so the name in the report is the clue to a crash that follows.
        return widget;
    }
    /// Chooses the file in the upload's dialog.
    void upload(PropertyOralWidget& panel, const QString& path)
    {
        test_support::ModalAnswers answers;
        // The answer has to be in place before the upload is started below, because control does
        // not come back to the test while the dialog is open.
        answers.answerDialog(
            [path](QDialog& dialog) -> QPushButton* {
                // The cast holds because the second function lets only file dialogs through to
                // this one.
                auto& files = static_cast<QFileDialog&>(dialog);
                test_support::choosePath(files, path);
                // QFileDialog makes accept() protected, so it is called through the QDialog base;
                // being virtual, it still runs the file dialog's own version.
                static_cast<QDialog&>(files).accept();
                return nullptr;
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
        panel.onUploadResClicked(false);
        EXPECT_TRUE(answers.allAnswered());
    }
};

} // namespace

TEST_F(OralPanel, EditsOfTheSettingsAreOneUndoStepOverEveryOralElement)
{
    Element* first = addOral();
    Element* second = addOral();
    // Choosing result 1 below turns this on for both elements, so undo has a value of false to
    // bring back here.
    oralOf(first).SetShowReference(false);
    PropertyOralWidget* panel = shown({first, second});
    ASSERT_TRUE(panel);
    EXPECT_EQ(stack().count(), 0) << "opening the panel changes nothing";
    EXPECT_EQ(child<QComboBox>(*panel, "result")->currentIndex(), 2);
    // Asks whether the frame would show if the panel did, so the answer does not depend on the
    // host window being on screen.
    EXPECT_FALSE(child<QFrame>(*panel, "pronunciation_frame")->isVisibleTo(panel));

    auto* criteria = child<QSlider>(*panel, "criteria");
    EXPECT_EQ(criteria->value(), 6) << "the default 1.4";
    // The slider runs against the stored value: stored = 2 - value / 10. So 20 gives 0.0, 0 gives
    // 2.0, 10 gives 1.0, and the default 1.4 stands at 6.
    for (const auto& [value, stored] : {std::pair{20, 0.0}, std::pair{0, 2.0}, std::pair{10, 1.0}}) {
        criteria->setValue(value);
        EXPECT_DOUBLE_EQ(oralOf(first).GetCriteria(), stored);
        EXPECT_DOUBLE_EQ(oralOf(second).GetCriteria(), stored);
    }
    EXPECT_EQ(stack().count(), 3);

    auto* result = child<QComboBox>(*panel, "result");
    result->setCurrentIndex(1);
    EXPECT_TRUE(oralOf(second).GetShowPronunciation());
    EXPECT_TRUE(oralOf(first).GetShowReference());
    EXPECT_TRUE(child<QFrame>(*panel, "pronunciation_frame")->isVisibleTo(panel));
    EXPECT_TRUE(child<QComboBox>(*panel, "voice")->isVisibleTo(panel));
    test_support::grab(host, "oral-panel-system");

    child<QCheckBox>(*panel, "")->click();
    EXPECT_FALSE(oralOf(first).IsAutoShowResult());
    EXPECT_FALSE(oralOf(second).IsAutoShowResult());
    // Three moves of the slider, one choice of result and one click make five steps, although each
    // edit changed two elements.
    EXPECT_EQ(stack().count(), 5);

    stack().undo();
    stack().undo();
    EXPECT_TRUE(oralOf(second).IsAutoShowResult());
    EXPECT_FALSE(oralOf(first).GetShowReference());
    // Looked up again instead of using the earlier pointer, so the check holds even if the undo
    // led to a new panel.
    panel = host.findChild<PropertyOralWidget*>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(child<QComboBox>(*panel, "result")->currentIndex(), 2);
}

TEST_F(OralPanel, PointsAtATextOnAnotherLayerAndFollowsTheLayersTexts)
{
    Element* oral = addOral();
    Element* below = add("text");
    Layer* upper = page->newLayer(layer->id());
    Element* text = upper->elementManager()->addElement(QStringLiteral("text"), 0, {});
    auto panel = make({oral});
    auto* layers = child<QComboBox>(*panel, "combo_layers");
    auto* texts = child<QComboBox>(*panel, "combo_texts");
    ASSERT_EQ(layers->count(), 2);
    EXPECT_EQ(texts->count(), 1) << "the texts of the shown layer";
    below->setName(QStringLiteral("Renamed"), true);
    EXPECT_EQ(texts->itemText(0), "Renamed");

    // Checking a button that is already checked emits nothing. Going to the typed text first makes
    // the switch to the reference a real change, whichever button was checked at the start.
    child<QRadioButton>(*panel, "radio_text")->setChecked(true);
    child<QRadioButton>(*panel, "radio_ref_text")->setChecked(true);
    // Counted only now, as the two switches above may have added steps of their own.
    const int before = stack().count();
    layers->setCurrentIndex(panel->layerItemIndex(upper->id()));
    EXPECT_EQ(stack().count(), before) << "no reference to clear";
    texts->setCurrentIndex(panel->textItemIndex(text->id()));
    EXPECT_EQ(oralOf(oral).GetReferenceRef(), text->id());
    EXPECT_TRUE(oralOf(oral).IsReferenceUseRef());
    EXPECT_TRUE(oral->isModified());

    // A new panel opens at the referenced element's layer.
    panel = make({oral});
    // The assignment above destroyed the first panel together with its combo boxes, so both
    // pointers have to be fetched from the new one.
    layers = child<QComboBox>(*panel, "combo_layers");
    texts = child<QComboBox>(*panel, "combo_texts");
    EXPECT_EQ(layers->currentData().toInt(), upper->id());
    EXPECT_EQ(texts->currentData().toInt(), text->id());

    // The current layer's texts: an addition keeps the current item, a removal of it leaves none; neither is an edit.
    const int edits = stack().count();
    Element* added = add("text");
    EXPECT_EQ(texts->currentData().toInt(), text->id());
    EXPECT_GE(panel->textItemIndex(added->id()), 0);
    // Kept before the removal, since the list is asked for this id once the element has gone.
    const Id addedId = added->id();
    layer->elementManager()->removeElement(added);
    EXPECT_EQ(panel->textItemIndex(addedId), -1);
    EXPECT_EQ(texts->currentData().toInt(), text->id());
    EXPECT_EQ(stack().count(), edits);
    EXPECT_EQ(oralOf(oral).GetReferenceRef(), text->id());

    // Undoing back to the typed text enables the text's own controls again.
    child<QRadioButton>(*panel, "radio_text")->setChecked(true);
    // Takes back the switch to the typed text, so the reference is in use again and both lists are
    // enabled. The redo below returns to the typed text, which enables its field and disables the
    // list of texts. The test calls onValueChanged itself each time to bring the panel up to date.
    stack().undo();
    panel->onValueChanged(-1);
    EXPECT_TRUE(texts->isEnabled());
    EXPECT_TRUE(layers->isEnabled());
    stack().redo();
    panel->onValueChanged(-1);
    EXPECT_TRUE(child<TextEdit>(*panel, "ref_text")->isEnabled());
    EXPECT_FALSE(texts->isEnabled());

    // The typed text keeps markup as written, and the same text again is no edit.
    auto* typed = child<TextEdit>(*panel, "ref_text");
    typed->setPlainText(QStringLiteral("Read <b>this</b>"));
    // Emitted by hand, because setting the text from code does not stand for a user finishing the
    // edit.
    emit typed->editingFinished();
    EXPECT_EQ(oralOf(oral).GetText(), "Read <b>this</b>");
    const int typedEdits = stack().count();
    emit typed->editingFinished();
    EXPECT_EQ(stack().count(), typedEdits);
}

TEST_F(OralPanel, AnotherLayerWithNothingReferencedLeavesTheTypedTextAsItWas)
{
    Element* oral = addOral();
    add("text");
    Layer* upper = page->newLayer(layer->id());
    upper->elementManager()->addElement(QStringLiteral("text"), 0, {});
    oralOf(oral).SetReferenceText("Read this");
    oralOf(oral).SetReferenceRef(0, {}, false);
    oral->setModified(false);
    auto panel = make({oral});
    const int before = stack().count();

    auto* layers = child<QComboBox>(*panel, "combo_layers");
    // With reference 0 there is nothing to clear, so choosing a layer only changes which texts are
    // listed. It must not switch the element over to a reference, which would put the typed text
    // out of use.
    layers->setCurrentIndex(panel->layerItemIndex(upper->id()));
    EXPECT_EQ(stack().count(), before);
    EXPECT_FALSE(oralOf(oral).IsReferenceUseRef());
    EXPECT_EQ(oralOf(oral).GetReferenceText(), "Read this");
    EXPECT_FALSE(oral->isModified());
}

// Until a text is chosen, the list of texts says what to choose, or that the layer has none.
TEST_F(OralPanel, TheListOfTextsIsNeverABlankBox)
{
    Element* oral = addOral();
    auto panel = make({oral});
    auto* texts = child<QComboBox>(*panel, "combo_texts");
    // The placeholder shows only while no item is current. The index therefore has to stay at -1
    // even after a text is added below; otherwise that text would look chosen while the element
    // refers to nothing.
    EXPECT_EQ(texts->currentIndex(), -1);
    EXPECT_EQ(texts->placeholderText(), "No text on this layer");
    add("text");
    EXPECT_EQ(texts->placeholderText(), "Choose a text");
    EXPECT_EQ(texts->currentIndex(), -1);
}

TEST_F(OralPanel, AChangeOfVoiceIsOneStepThatUndoTakesBack)
{
    Element* oral = addOral();
    oralOf(oral).SetReferenceText("Hello");
    oralOf(oral).SetShowPronunciation(true);
    // Gives the element a system recording for its text, so the comparison after the undo also
    // covers data that the change of voice might touch.
    oralOf(oral).SetSystemPronunciationRes("Hello", "old-system");
    const QString before = courseware_util::toEditorXml(*courseware.model());
    PropertyOralWidget* panel = shown({oral});
    ASSERT_TRUE(panel);
    child<QComboBox>(*panel, "voice")->setCurrentIndex(1);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_TRUE(oralOf(oral).IsCustomPronunciation());
    const QString custom = courseware_util::toEditorXml(*courseware.model());

    // Finds the panel afresh at each call, as undo and redo run in between, and gives -1 when
    // there is none. Index 0 is the system voice and 1 the custom one.
    const auto shownVoice = [this] {
        auto* current = host.findChild<PropertyOralWidget*>();
        return current ? child<QComboBox>(*current, "voice")->currentIndex() : -1;
    };
    stack().undo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), before);
    EXPECT_FALSE(oralOf(oral).IsCustomPronunciation());
    EXPECT_EQ(shownVoice(), 0);
    stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware.model()), custom);
    EXPECT_EQ(shownVoice(), 1);
}

TEST_F(OralPanel, AnUploadIsOneStepThatUndoTakesBack)
{
    Element* oral = addOral();
    oralOf(oral).SetReferenceText("Hello");
    oralOf(oral).SetShowPronunciation(true);
    // As a save writes it: without the records of files that nothing uses.
    const auto saved = [this] {
        courseware.resourceManager()->clean(QString());
        return courseware_util::toEditorXml(*courseware.model());
    };
    auto panel = make({oral});
    panel->show();
    // Done before the first snapshot, so the change of voice is a step of its own and undoing the
    // upload leads back to a custom voice without a file.
    child<QComboBox>(*panel, "voice")->setCurrentIndex(1);
    const QString before = saved();
    const int steps = stack().count();

    upload(*panel, test_support::toQString(test_support::makeTone(test_support::scratchDir() / "voice.wav")));
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), undo_cmds::stepName("Oral Settings"));
    const QString after = saved();
    // If both snapshots were equal, the comparisons after undo and redo would prove nothing.
    ASSERT_NE(after, before);
    stack().undo();
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(oralOf(oral).GetCustomPronunciationRes().empty());
    // The snapshot taken after the undo has cleaned the resources as well, so the redo must bring
    // back the record of the uploaded file, not just the element's settings.
    stack().redo();
    EXPECT_EQ(saved(), after);
}

TEST_F(OralPanel, AnUploadIsConvertedKeptAndPlayableWhileOneOf5MiBIsRefused)
{
    Element* oral = addOral();
    oralOf(oral).SetReferenceText("Hello");
    oralOf(oral).SetShowPronunciation(true);
    oralOf(oral).SetSystemPronunciationRes("Hello", "old-system");
    auto panel = make({oral});
    // The message's isVisible() is true only when the panel itself is shown.
    panel->show();
    auto* voice = child<QComboBox>(*panel, "voice");
    auto* message = child<QLabel>(*panel, "upload_message");
    voice->setCurrentIndex(1);
    EXPECT_TRUE(oralOf(oral).IsCustomPronunciation());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "Upload an audio file smaller than 5 MB.");
    EXPECT_FALSE(message->property("error").toBool());
    EXPECT_TRUE(oral->isModified()) << "the change of voice counts";
    oral->setModified(false);

    const QString tooLarge = test_support::scratchPath("large.mp3");
    {
        // The block closes the file, and so flushes it, before the upload reads it.
        QFile file(tooLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Exactly the limit and not a byte more: the limit itself is already refused, as the
        // message's "smaller than" says.
        file.write(QByteArray(PropertyOralWidget::kMaximumUploadBytes, 'x'));
    }
    upload(*panel, tooLarge);
    EXPECT_EQ(message->text(), "Could not upload the file: only audio files smaller than 5 MB can be uploaded.");
    EXPECT_TRUE(message->property("error").toBool());
    EXPECT_TRUE(oralOf(oral).GetCustomPronunciationRes().empty());
    EXPECT_FALSE(oral->isModified());
    test_support::grab(*panel, "oral-panel-refused");

    const QString wav = test_support::toQString(test_support::makeTone(test_support::scratchDir() / "voice.wav"));
    upload(*panel, wav);
    EXPECT_FALSE(oralOf(oral).GetCustomPronunciationRes().empty());
    EXPECT_EQ(oralOf(oral).GetCustomPronunciationFileName(), "voice");
    EXPECT_TRUE(panel->localPronunciationFile().endsWith(".mp3"));
    EXPECT_NE(panel->lastUploadFolder(), QFileInfo(wav).absolutePath()) << "the converted file's folder";
    EXPECT_TRUE(oral->isModified()) << "closing asks to save the upload";
    EXPECT_EQ(child<QLabel>(*panel, "voice_name")->text(), "voice.mp3");
    EXPECT_EQ(child<QPushButton>(*panel, "upload")->text(), "Replace File");
    // The refused file in between added no step.
    EXPECT_EQ(stack().count(), 2) << "the change of voice, then the upload";
    test_support::grab(*panel, "oral-panel-uploaded");

    upload(*panel, tooLarge);
    EXPECT_EQ(message->text(), "Could not replace the file: only audio files smaller than 5 MB can be uploaded.");

    auto* play = child<QPushButton>(*panel, "play_btn");
    play->click();
    EXPECT_TRUE(play->isChecked());
    // Runs the event loop until the button unchecks itself, which it does when playback ends.
    EXPECT_TRUE(test_support::spinUntil([&] { return !play->isChecked(); })) << "the player reaches the end";

    // Back to the system voice after a change of text: the old recording is not taken as up to date.
    oralOf(oral).SetReferenceText("Goodbye");
    // The system recording was stored for "Hello" and the text is now "Goodbye", so returning to
    // the system voice must ask for a new one.
    voice->setCurrentIndex(0);
    EXPECT_FALSE(oralOf(oral).IsCustomPronunciation());
    EXPECT_TRUE(oralOf(oral).NeedRequestPronunciationRes());
}
