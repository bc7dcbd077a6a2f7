/*
 * Wraps one ztc::Layer of the page's model for the editor. The constructor cleans the stored
 * exercise, then builds the element manager and the selection model on which the other methods
 * rely. State stays in the model: the setters of name, visibility and selection compare with it,
 * write to it and then emit, so that listeners read the new value. Questions about the content
 * walk the manager's top-level elements, and some go on to group members, state looks or the pages
 * of panels.
 */
#include "editor/document/pages/layer.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "model/elements/drag_drop_exercise.h"

#include <QDebug>

#include <algorithm>
#include <functional>

namespace {

constexpr char kGroupType[] = "group";
constexpr char kWidgetType[] = "widget";
constexpr char kSummaryControlType[] = "summaryControl";
// Ids up to this one are those of exercises that older documents numbered by hand.
constexpr int kLastReservedExerciseId = 999;
// setExercise() draws a second time when a generated id is not above this one.
constexpr int kLastSmallExerciseId = 99;

/// Drops from the exercise what names elements that the layer lacks. Members of groups count, as in the player.
void dropMissingElements(ztc::DragDropExercise& exercise, const ztc::ElementList& elements)
{
    // Asked once for each input by remove_if, so that a dropped input is logged once.
    const auto missing = [&elements](int id) {
        if (elements.GetElementById(id, true))
            return false;
        qDebug() << "Layer: the exercise drops the input" << id << "that the layer lacks";
        return true;
    };
    // Runs backwards because removing a question moves the later ones down. With three questions
    // and number 1 removed, the old number 2 takes index 1, which is done already, and the loop
    // goes on with 0.
    for (int k = static_cast<int>(exercise.questions.size()) - 1; k >= 0; --k) {
        ztc::DragDropExercise::Question& question = exercise.questions[k];
        // A question with a target stands or falls with that target, and its inputs are not looked
        // at. One without a target (0) stays, and only its inputs are filtered.
        if (question.inputTarget != 0) {
            if (!elements.GetElementById(question.inputTarget, true)) {
                qDebug() << "Layer: the exercise drops question" << k << "whose target" << question.inputTarget
                         << "the layer lacks";
                exercise.RemoveQuestionAt(k);
            }
            continue;
        }
        // Only ids inside the inner lists go; the lists keep their number and order. With element
        // 9 gone, {{5, 9}, {9}} becomes {{5}, {}}.
        for (std::vector<int>& inputs : question.correctInputs)
            inputs.erase(std::remove_if(inputs.begin(), inputs.end(), missing), inputs.end());
    }
}

} // namespace

Layer::Layer(Page* page, ztc::Layer* model)
    : QObject(page)
    , m_page(page)
    , m_model(model)
{
    // Writes straight to the model and emits nothing, as nobody can be connected to the layer yet.
    dropMissingElements(model->GetExercise(), model->GetElements());
    m_elementManager = new ElementManager(this, model->GetElements());
    m_selectionModel = new LayerSelectionModel(this);
}

Layer::~Layer()
{
    // The wrappers go before the layer that they name.
    delete m_selectionModel;
    // m_model is not deleted here: the constructor only took the pointer over from the page's
    // model.
    delete m_elementManager;
}

const Courseware* Layer::courseware() const
{
    return m_page->courseware();
}

QString Layer::displayName() const
{
    // The page's automatic name of a base layer, untranslated, as stored documents hold it.
    static const QString kAutomaticBaseName = QStringLiteral("BaseLayer");
    // Both conditions count: another layer that happens to be called "BaseLayer" shows that name
    // untranslated, and so does a renamed base layer show its own.
    const QString stored = name();
    if (isBaseLayer() && stored == kAutomaticBaseName)
        return tr("BaseLayer");
    return stored;
}

void Layer::setName(const QString& name)
{
    if (name == this->name())
        return;
    m_model->SetName(name.toStdString());
    emit nameChanged(name, QPrivateSignal());
}

void Layer::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    m_model->SetVisible(visible);
    emit visibleStateChanged(QPrivateSignal());
}

void Layer::setSceneVisible(bool visible)
{
    if (visible == isSceneVisible())
        return;
    m_model->SetSceneVisible(visible);
    emit sceneVisibleStateChanged(visible, QPrivateSignal());
}

void Layer::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    // The elements are unselected while the model still calls the layer selected;
    // selectedStateChanged comes last, when both are up to date. Selecting a layer selects none of
    // its elements.
    if (!selected)
        m_selectionModel->unselectAllElements();
    m_model->SetSelected(selected);
    emit selectedStateChanged(selected, QPrivateSignal());
}

const QList<Element*>& Layer::elements()
{
    return m_elementManager->elements();
}

ReadOnlyList<Element> Layer::elements() const
{
    // The pointer's target is writable even in a const method, so as_const is needed to pick the
    // manager's const overload and its read-only list.
    return std::as_const(*m_elementManager).elements();
}

bool Layer::isModified() const
{
    // A layer without elements counts as unmodified, since any_of over nothing is false.
    const ReadOnlyList<Element> all = elements();
    return std::any_of(all.begin(), all.end(), [](const Element* element) { return element->isModified(); });
}

bool Layer::isTextModified() const
{
    const ReadOnlyList<Element> all = elements();
    return std::any_of(all.begin(), all.end(), [](const Element* element) { return element->isTextModified(); });
}

void Layer::setModified(bool modified)
{
    for (Element* element : elements())
        element->setModified(modified);
}

bool Layer::isReady() const
{
    // Looks at the top-level elements and their direct children, and stops at the first that is
    // not ready. An empty layer is ready.
    for (const Element* element : elements()) {
        if (!element->model()->IsReady())
            return false;
        for (const Element* child : element->children()) {
            if (!child->model()->IsReady())
                return false;
        }
    }
    return true;
}

void Layer::beginToSave()
{
    for (Element* element : elements()) {
        element->beginToSave();
        // The elements that make up the looks of states are not in elements(), so they are told
        // through the element that holds them.
        for (Element* member : element->allStatesElements())
            member->beginToSave();
    }
}

QRect Layer::elementBoundingRect() const
{
    // Starts from the opposite extremes, so that the first element inside the page replaces all
    // four values. They also act as limits: left and top never exceed the content size, and right
    // and bottom never fall below 0.
    const QSize size = m_page->contentSize();
    int left = size.width();
    int top = size.height();
    int right = 0;
    int bottom = 0;
    for (const Element* element : elements()) {
        const QRect bounds = element->boundingRect();
        left = qMin(left, bounds.left());
        top = qMin(top, bounds.top());
        right = qMax(right, bounds.right());
        bottom = qMax(bottom, bounds.bottom());
    }
    // QRect's right() and bottom() are the last pixels inside, and this constructor takes such
    // corners. A single element at (10, 20) of 100 by 50 has right 109 and bottom 69, and comes
    // back as 100 by 50.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Layer::containsWidgetElement() const
{
    // A widget grouped, or shown as a look of a state, is on the page as much as one at the top level.
    const std::function<bool(const Element*)> isOrHoldsWidget = [&](const Element* element) {
        // A std::function, unlike an auto lambda, can be named in its own body, which the
        // recursion needs. It ends at elements that have neither members nor looks.
        if (element->isType(kWidgetType))
            return true;
        const ReadOnlyList<Element> members = element->children();
        const QList<const Element*> looks = element->allStatesElements();
        return std::any_of(members.begin(), members.end(), isOrHoldsWidget)
               || std::any_of(looks.begin(), looks.end(), isOrHoldsWidget);
    };
    const ReadOnlyList<Element> all = elements();
    return std::any_of(all.begin(), all.end(), isOrHoldsWidget);
}

bool Layer::containsSummaryControlElement() const
{
    const ReadOnlyList<Element> all = elements();
    return std::any_of(all.begin(), all.end(),
                       [](const Element* element) { return element->isType(kSummaryControlType); });
}

bool Layer::containsHiddenElement() const
{
    const ReadOnlyList<Element> all = elements();
    return std::any_of(all.begin(), all.end(), [](const Element* element) { return !element->isVisible(); });
}

QList<const Page*> Layer::relatedPages() const
{
    // Pages are appended in the order of the elements, without a check for repeats.
    QList<const Page*> pages;
    for (const Element* element : elements())
        pages += element->relatedPages();
    return pages;
}

void Layer::enumElementsByType(QList<const Element*>& out, const QString& type) const
{
    for (const Page* page : relatedPages())
        page->enumElementsByType(out, type);
    for (const Element* element : elements()) {
        if (element->type() == type) {
            // An element that matches is not searched further: asked for "group", this adds the
            // group and skips its members. For another type, the group's direct members are
            // compared.
            out.append(element);
        } else if (element->isType(kGroupType)) {
            for (const Element* child : element->children()) {
                if (child->type() == type)
                    out.append(child);
            }
        }
    }
}

void Layer::setExercise(const ztc::DragDropExercise& exercise)
{
    // The caller's exercise keeps its old id, so whoever needs the final one must read it from
    // exercise() afterwards.
    ztc::DragDropExercise& stored = m_model->GetExercise();
    stored = exercise;
    // An exercise with id 0 or 12 gets a new one here, while 1500 is kept. If the first draw gives
    // 57, a second draw replaces it.
    if (stored.id <= kLastReservedExerciseId) {
        stored.id = ztc::DragDropExercise::GenUniqueId();
        if (stored.id <= kLastSmallExerciseId)
            stored.id = ztc::DragDropExercise::GenUniqueId();
        // The exercise's own triggers record their owner by id and have to follow the new one.
        stored.triggers.SetOwnerId(stored.id);
    }
    // Emitted on every call, even if the exercise is the same as before, unlike the signals of the
    // setters above.
    emit exerciseChanged(!exercise.questions.empty(), QPrivateSignal());
}

QList<Id> Layer::exerciseElements() const
{
    const ztc::DragDropExercise& stored = exercise();
    // Lists the buttons first, then for each question its target and its inputs. An element that
    // is only among candidateInputs is not listed.
    QList<Id> ids;
    for (const int button : {stored.submitButton, stored.redoButton, stored.resetButton}) {
        if (button != 0)
            ids.append(button);
    }
    for (const ztc::DragDropExercise::Question& question : stored.questions) {
        if (question.inputTarget != 0)
            ids.append(question.inputTarget);
        for (const std::vector<int>& inputs : question.correctInputs) {
            for (const int input : inputs)
                ids.append(input);
        }
    }
    return ids;
}

bool Layer::isExerciseElement(const Element* element) const
{
    // Null belongs to no exercise. The list is built anew for each call, so a loop over many
    // elements should fetch exerciseElements() once.
    return element && exerciseElements().contains(element->id());
}
