/*
 * Lays out the strip of buttons and joins it to the canvas view on one side and the main view on
 * the other. Plain insert buttons call the view at once, while checkable ones open a picker in a
 * modal pop-up and insert what is picked. Zoom runs in both directions: the field's value goes
 * through setViewScale() to the view, and the scale the view reports is written back into the
 * field. Save, undo and redo share m_focusBefore, which remembers who had the keys so that
 * giveFocusBack() can return them. updateUiStatus() and updateStepButtons() work out afresh what
 * can be used, from the main view, the undo stack and the editing page.
 */
#include "editor/mainview/editor_tool_bar.h"

#include "editor/document/pages/page.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/pickers/control_type_widget.h"
#include "editor/mainview/pickers/media_type_widget.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/mainview/pickers/widget_type_widget.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/scale_edit.h"
#include "editor/widgets/text/typing_undo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <QWidgetAction>

#include <type_traits>

// Must stay in ascending order: zoomin() takes the first preset above the scale, zoomout() walks
// from the end to the first one below it.
const QList<int> EditorToolBar::kZoomPresets{25, 50, 75, 100, 150, 200};

EditorToolBar::EditorToolBar(EditorView* view)
    : QFrame(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("EditorToolBar"));
    setFocusPolicy(Qt::ClickFocus);

    auto* left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    m_save = addButton(QStringLiteral("save"), tr("Save"), false, true, Qt::StrongFocus);
    m_undo = addButton(QStringLiteral("undo"), tr("Undo"), false, true, Qt::StrongFocus);
    m_redo = addButton(QStringLiteral("redo"), tr("Redo"), false, true, Qt::StrongFocus);
    // Undo and redo get their real state at the end of connectButtons(); Save stays greyed until
    // the first updateUiStatus().
    for (QPushButton* button : {m_save, m_undo, m_redo}) {
        button->setEnabled(false);
        left->addWidget(button);
    }

    m_insertLayout = new QHBoxLayout;
    m_insertLayout->setContentsMargins(0, 0, 0, 0);
    m_insertLayout->setSpacing(8);
    // The name becomes the button's object name, by which findChild() looks it up below and in
    // connectButtons(), so the two places must agree.
    struct Insert
    {
        const char* name;
        QString toolTip;
        bool checkable;
        bool flat;
    };
    // The order here is the order on screen. The checkable entries are those with a picker, since
    // showPicker() opens one only for a click that checked its button.
    const Insert inserts[] = {
        {"text", tr("Text"), false, false},
        {"shape", tr("Shape"), true, true},
        {"table", tr("Table"), true, true},
        {"image", tr("Picture"), false, true},
        {"media", tr("Media"), true, true},
        {"control", tr("control library"), true, false},
        {"widget", tr("Insert Widget"), true, true},
        {"ppt_component", tr("PPT component"), false, true},
        {"res_lib", tr("Resource Library"), false, true},
    };
    for (const Insert& insert : inserts)
        m_insertLayout->addWidget(
            addButton(QString::fromLatin1(insert.name), insert.toolTip, insert.checkable, insert.flat, Qt::NoFocus));
    m_control = findChild<QPushButton*>(QStringLiteral("control"));
    m_resLib = findChild<QPushButton*>(QStringLiteral("res_lib"));

    m_preview = addButton(QStringLiteral("preview"), tr("Preview"), false, true, Qt::NoFocus);
    m_scaleEdit = new ScaleEdit(this);
    m_scaleEdit->setScales(kZoomPresets);
    m_scaleEdit->setFocusPolicy(Qt::NoFocus);
    // Filled in before connectButtons(), so the starting value only shows in the field and does
    // not run setViewScale().
    const UserSettings& settings = *UserSettings::instance();
    m_scaleEdit->setScale(settings.adaptiveScale ? UserSettings::kActualSize : settings.canvasScale);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(14);
    layout->addLayout(left);
    layout->addStretch(1);
    layout->addLayout(m_insertLayout);
    layout->addSpacing(60);
    layout->addWidget(m_preview);
    layout->addWidget(m_scaleEdit);
    layout->addSpacing(138);
    layout->addStretch(1);
    adjustSize();

    connectButtons();
}

// The tool bar is the parent from the start, which lets findChild() find a button whatever layout
// it is put in later.
QPushButton* EditorToolBar::addButton(const QString& objectName, const QString& toolTip, bool checkable, bool flat,
                                      Qt::FocusPolicy focus)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setCheckable(checkable);
    button->setFlat(flat);
    button->setFocusPolicy(focus);
    return button;
}

void EditorToolBar::connectButtons()
{
    const auto button = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
    connect(button("text"), &QPushButton::clicked, m_view, [this] { m_view->addElement(QStringLiteral("text"), {}); });
    connect(button("image"), &QPushButton::clicked, m_view,
            [this] { m_view->addElement(QStringLiteral("image"), {}); });
    connect(m_control, &QPushButton::clicked, this, &EditorToolBar::onControlClicked);
    connect(button("table"), &QPushButton::clicked, this, &EditorToolBar::onTableClicked);
    connect(button("shape"), &QPushButton::clicked, this, &EditorToolBar::onShapeClicked);
    connect(button("media"), &QPushButton::clicked, this, &EditorToolBar::onMediaClicked);
    // The field refuses the focus until the view has first reported a scale; from then on a click
    // can put the cursor in it.
    connect(m_view, &EditorView::scaleChanged, m_view, [this](int scale) {
        m_scaleEdit->setScale(scale);
        m_scaleEdit->setFocusPolicy(Qt::ClickFocus);
    });
    connect(button("widget"), &QPushButton::clicked, this, &EditorToolBar::onWidgetClicked);
    connect(button("ppt_component"), &QPushButton::clicked, m_view, &EditorView::addPPTComponent);
    connect(m_resLib, &QPushButton::clicked, this, [] {
        if (EditorMainView* main = EditorMainView::instance())
            main->showResourceLibraryDialog();
    });
    connect(m_preview, &QPushButton::clicked, this, [] {
        if (EditorMainView* main = EditorMainView::instance())
            main->preview(true);
    });
    connect(m_scaleEdit, &ScaleEdit::scaleChanged, this, &EditorToolBar::setViewScale);
    connect(m_view, &EditorView::sceneChanged, this, &EditorToolBar::onSceneChanged);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (EditorMainView* main = EditorMainView::instance())
            main->saveCourseware();
        giveFocusBack();
    });
    // Undo and redo act on the typing of the field or the editor that had the keys before the click, as its keys do:
    // the click ends no typing, and the keys go back as the button is let go, also away from it. The step done may
    // then hide what had them.
    for (QPushButton* step : {m_undo, m_redo}) {
        TypingUndo::markActingOnTyping(*step);
        connect(step, &QPushButton::released, this, &EditorToolBar::giveFocusBack);
    }
    // Qt emits released() before clicked(), so the focus is already back in its field when the
    // step runs. The second giveFocusBack() is for the case that the step hid or disabled that
    // field.
    connect(m_undo, &QPushButton::clicked, this, [this] {
        if (EditorMainView* main = EditorMainView::instance())
            main->undo();
        giveFocusBack();
    });
    connect(m_redo, &QPushButton::clicked, this, [this] {
        if (EditorMainView* main = EditorMainView::instance())
            main->redo();
        giveFocusBack();
    });
    // Only a move from some other widget onto one of the three buttons is recorded. Going from
    // Save to Undo keeps the earlier widget, and a null `old` leaves the record as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (isStepButton(now) && old && !isStepButton(old))
            m_focusBefore = old;
    });
    // Undo and redo offer what the Edit menu offers: the typing in a text box that is not yet a step, too.
    if (EditorMainView* main = EditorMainView::instance())
        connect(main, &EditorMainView::stepsChanged, this, &EditorToolBar::updateStepButtons);
    // Binds to the stack that is current while the tool bar is being built.
    if (QUndoStack* stack = undo_stack::current()) {
        connect(stack, &QUndoStack::canUndoChanged, this, &EditorToolBar::updateStepButtons);
        connect(stack, &QUndoStack::canRedoChanged, this, &EditorToolBar::updateStepButtons);
        // An undo puts back the modified flags of the state before the step without a word from the document.
        connect(stack, &QUndoStack::indexChanged, this, &EditorToolBar::updateUiStatus);
    }
    updateStepButtons();
}

// The main view's answer comes first, as it also counts typing that is not yet a step. The bare
// stack decides only when there is no main view, and with neither both buttons are greyed.
void EditorToolBar::updateStepButtons()
{
    const EditorMainView* main = EditorMainView::instance();
    const QUndoStack* stack = undo_stack::current();
    m_undo->setEnabled(main ? main->canUndo() : stack && stack->canUndo());
    m_redo->setEnabled(main ? main->canRedo() : stack && stack->canRedo());
    m_undo->setToolTip(main ? main->undoText() : tr("Undo"));
    m_redo->setToolTip(main ? main->redoText() : tr("Redo"));
}

// Save counts as one too: it takes the focus on a click just as undo and redo do. Null gives
// false.
bool EditorToolBar::isStepButton(const QWidget* widget) const
{
    return widget && (widget == m_save || widget == m_undo || widget == m_redo);
}

// Falls back to the canvas view when the remembered widget has been deleted (the QPointer is then
// null), is hidden or disabled, or sits in another window. The view passes the focus on to its
// focus proxy, the page editor.
void EditorToolBar::giveFocusBack()
{
    QWidget* target = m_focusBefore;
    if (!target || !target->isVisible() || !target->isEnabled() || target->window() != window())
        target = m_view;
    target->setFocus(Qt::OtherFocusReason);
}

// Qt calls this when a widget with the focus is disabled, and the button passes the call up to its
// parent. Returning true says that the focus has found its place.
bool EditorToolBar::focusNextPrevChild(bool next)
{
    // A button greyed while it has the focus, as Undo is by undoing the last step, would pass it on along the chain,
    // to the zoom field.
    if (QWidget* focused = focusWidget(); isStepButton(focused) && !focused->isEnabled()) {
        giveFocusBack();
        return true;
    }
    return QFrame::focusNextPrevChild(next);
}

void EditorToolBar::updateUiStatus()
{
    // Save, undo and redo act on the lesson, not on a page: after its last page is deleted they still offer that step
    // back, as the Edit menu does.
    const EditorMainView* main = EditorMainView::instance();
    // Comes before the check for a page, so that Save still follows the modified flag when there
    // is no page.
    m_save->setEnabled(main && main->isCoursewareModified());
    updateStepButtons();
    const Page* page = m_view->editingPage();
    for (QWidget* tool : pageTools())
        tool->setEnabled(page != nullptr);
    // The loop above has already greyed all page tools, the resource library among them.
    if (!page)
        return;
    // The automatic zoom choices are offered for a story page only, not for the page of a panel.
    m_scaleEdit->setAutoVisible(page->isStoryPage());
    m_scaleEdit->setAutoCenterVisible(page->isStoryPage());
    // Has to follow the loop, which has just enabled this button along with the others; being
    // offline greys it again.
    m_resLib->setEnabled(EditorMainView::isOnline());
}

// Reads the insert buttons from their layout, so a new entry in the constructor's table is covered
// without a change here. Layout items that hold no widget are passed over.
QList<QWidget*> EditorToolBar::pageTools() const
{
    QList<QWidget*> tools{m_preview, m_scaleEdit};
    for (int index = 0; index < m_insertLayout->count(); ++index)
        if (QWidget* button = m_insertLayout->itemAt(index)->widget())
            tools.append(button);
    return tools;
}

// Zoom

void EditorToolBar::zoomin()
{
    // At 110 this picks 150, the first preset above; at exactly 100 it also picks 150. From 200
    // upwards nothing happens.
    const int scale = m_view->scale();
    for (int preset : kZoomPresets) {
        if (preset > scale) {
            setViewScale(preset);
            return;
        }
    }
}

// The mirror of zoomin(): 110 goes to 100, and exactly 100 goes to 75. At 25 or below nothing
// happens.
void EditorToolBar::zoomout()
{
    const int scale = m_view->scale();
    for (auto preset = kZoomPresets.crbegin(); preset != kZoomPresets.crend(); ++preset) {
        if (*preset < scale) {
            setViewScale(*preset);
            return;
        }
    }
}

void EditorToolBar::setBestScale()
{
    if (m_view->scale() == UserSettings::kActualSize)
        return;
    m_view->setScale(UserSettings::kActualSize);
    m_scaleEdit->setScale(m_view->scale());
}

// The two automatic values are compared before the range check, as they are modes and not
// percentages. A number outside the range changes nothing in the view, and the last line then
// overwrites it in the field with the scale in force.
void EditorToolBar::setViewScale(int scale)
{
    if (scale == ScaleEdit::kAutoCenter)
        m_view->setAutoCenterScale();
    else if (scale == ScaleEdit::kAuto)
        m_view->setAdaptiveScale();
    else if (scale >= UserSettings::kMinCanvasScale && scale <= UserSettings::kMaxCanvasScale)
        m_view->setScale(scale);
    m_scaleEdit->setScale(m_view->scale());
}

// Called when the view reports whether its scene is centred, so the field's mark follows the
// canvas and not only the user's choice in the field.
void EditorToolBar::onSceneChanged(bool centred)
{
    m_scaleEdit->setAutoCenterChecked(centred);
}

// Pop-up pickers

QMenu* EditorToolBar::newPopup()
{
    // Not a child of the tool bar: the tiles of a picker would take the style of the tool bar's own buttons, which
    // leaves no room for their names.
    auto* menu = new QMenu(window());
    menu->setObjectName(QStringLiteral("picker_menu"));
    // Each click builds a new menu and picker; closing the menu deletes both, as the picker is its
    // child.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

// Blocks in exec() until the menu closes. The picker must already be a child of the menu.
void EditorToolBar::runPopup(QPushButton* button, QMenu* menu, QWidget* picker)
{
    picker->adjustSize();
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(picker);
    menu->addAction(action);
    // While the pop-up has the mouse the button may not notice the pointer leaving, so its hover
    // state is cleared unless the pointer is really over it. Unchecking makes the next click a
    // checking one again, which showPicker() needs.
    connect(menu, &QObject::destroyed, button, [button] {
        if (!button->contentsRect().contains(button->mapFromGlobal(QCursor::pos())))
            button->setAttribute(Qt::WA_UnderMouse, false);
        button->setChecked(false);
    });
    // The menu's top left corner goes to the button's bottom left one: for a button 32 pixels
    // high, the point (0, 32) in its own coordinates.
    menu->exec(button->mapToGlobal(QPoint(0, button->height())));
}

// Picker and Args are deduced from the signal, so a caller names only the signal and what to do
// with its values. It relies on sender(), so the callers must run as slots of a button's
// clicked(); a direct call gets null back.
template <typename Picker, typename... Args, typename Insert>
Picker* EditorToolBar::showPicker(bool checked, void (Picker::*signal)(Args...), Insert insert)
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!checked || !button)
        return nullptr;
    QMenu* menu = newPopup();
    auto* picker = new Picker(menu);
    // The pick closes the pop-up before it inserts, so that a file dialog never opens over the menu.
    connect(picker, signal, this, [menu, insert](std::decay_t<Args>... values) {
        // The values are copies, with references stripped by decay_t, so they stay valid whatever
        // closing the menu does to the picker.
        menu->close();
        insert(values...);
    });
    if constexpr (std::is_same_v<Picker, ControlTypeWidget>) {
        // A dynamic panel on a panel page could never be opened.
        const Page* page = m_view->editingPage();
        picker->setDynamicEnalbe(page && page->isStoryPage());
    }
    // The connections and settings above must be complete by now, since this call returns only
    // after the pop-up has closed.
    runPopup(button, menu, picker);
    return picker;
}

void EditorToolBar::onShapeClicked(bool checked)
{
    showPicker(checked, &ShapeSelectorWidget::clicked, [this](const QString& name) { m_view->addElement(name, {}); });
}

void EditorToolBar::onTableClicked(bool checked)
{
    showPicker(checked, &TableTemplateWidget::clicked, [this](int templateId) { m_view->addTableElement(templateId); });
}

void EditorToolBar::onMediaClicked(bool checked)
{
    showPicker(checked, &MediaTypeWidget::clicked, [this](const QString& kind) {
        // A video surface is inserted as a plain element; the other kinds go through the view's
        // media insertion.
        if (kind == QLatin1String("videoSurface"))
            m_view->addElement(kind, {});
        else
            m_view->addMediaElement(kind);
    });
}

void EditorToolBar::onControlClicked(bool checked)
{
    // The result serves only as a sign that the pop-up was shown; the picker must not be used any
    // more. The state is refreshed after closing, whether or not something was picked.
    if (showPicker(checked, &ControlTypeWidget::clicked, [this](const QString& type) { m_view->addElement(type, {}); }))
        updateUiStatus();
}

void EditorToolBar::onWidgetClicked(bool checked)
{
    showPicker(checked, &WidgetTypeWidget::clicked,
               [this](const QString& type, const QString& subType) { m_view->addElement(type, subType); });
}
