/*
 * Makes one row that shows a variable's name, type, value and persistent flag and lets the user
 * edit them in place. Each of the first three has a label with hidden editors over it; a double
 * click on the label opens one, and whether an editor is hidden tells the commit methods whether
 * there is anything to store. A press on a watched widget first commits the other open parts,
 * through eventFilter(), partOf() and commitExcept(). Commits write straight into the borrowed
 * variable, so setVariable() has to come first.
 */
#include "editor/variables/variable_list_item.h"

#include "base/script.h"
#include "editor/variables/expression_rules.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "media/media_player.h"
#include "model/variables/variable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QtDebug>

namespace {

constexpr int kMaxNameLength = 25;
const char kNamePattern[] = "^[a-zA-Z][a-zA-Z0-9_]*$";
const char kTrue[] = "true";
const char kFalse[] = "false";
// Beside the program, as the player's packages have it; the editor's build keeps it with its other run-time files.
const char* const kWarningSounds[] = {"./resources/audio/wrong.mp3", "../resources/audio/wrong.mp3"};
constexpr uint kWarningTolerance = 5;

// These are rows of m_typeCombo and are also cast to and from ztc::VariableType, so the addItem()
// calls in the constructor, this enum and that type must keep one order.
enum TypeIndex { kText = 0, kNumber = 1, kBool = 2 };

QLabel* label(QWidget* parent, const char* name, QPoint pos, int leftMargin)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->move(pos);
    made->setContentsMargins(leftMargin, 0, 0, 0);
    made->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return made;
}

// Places an editor by hand and leaves it hidden, since the commit methods take an editor that is
// not hidden for an edit in progress.
template <class Widget>
Widget* placed(Widget* widget, const char* name, QPoint pos)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(pos);
    widget->hide();
    return widget;
}

} // namespace

VariableListItem::VariableListItem(QWidget* parent)
    : QFrame(parent)
    , m_container(new QPushButton(this))
{
    m_container->setObjectName(QStringLiteral("container"));
    m_container->setCheckable(true);
    m_container->setFocusPolicy(Qt::NoFocus);
    m_nameLabel = label(m_container, "name_label", {2, 6}, 4);
    m_nameLabel->setText(QStringLiteral("NewVariable"));
    m_nameEdit = placed(new LineEdit(m_container), "name_edit", {3, 3});
    m_nameEdit->setTextWithTypedBound(QString(), kMaxNameLength);
    // Escape ends the rename alone, with the name as it was; the dialog around it stays.
    in_place_edit::cancelOnEscape(*m_nameEdit, [this] {
        // Put back before hiding, so that a commitName() set off by the loss of focus finds an
        // unchanged name.
        m_nameEdit->setTextWithTypedBound(m_nameLabel->text(), kMaxNameLength);
        m_nameEdit->hide();
    });
    m_typeLabel = label(m_container, "type_label", {172, 6}, 14);
    m_typeLabel->setText(tr("text"));
    m_typeCombo = placed(new ComboSelection(m_container), "type_combo", {172, 0});
    m_typeCombo->addItem(tr("text"));
    m_typeCombo->addItem(tr("number"));
    m_typeCombo->addItem(tr("bool"));
    m_valueLabel = label(m_container, "variable_label", {245, 6}, 12);
    m_textEdit = placed(new LineEdit(m_container), "variable_edit", {245, 3});
    m_boolCombo = placed(new ComboSelection(m_container), "variable_combo", {242, 0});
    m_boolCombo->addItem(QString::fromLatin1(kFalse));
    m_boolCombo->addItem(QString::fromLatin1(kTrue));
    m_numberEdit = placed(new LineEdit(m_container), "variable_num_edit", {245, 3});
    m_numberEdit->setValidator(expression_rules::newNumberValidator(m_numberEdit));
    m_persistent = new QCheckBox(m_container);
    m_persistent->setObjectName(QStringLiteral("persistent_check"));
    m_persistent->move(455, 6);
    m_persistent->setChecked(true);

    for (QObject* watched :
         std::initializer_list<QObject*>{m_container, m_nameLabel, m_nameEdit, m_typeLabel, m_typeCombo, m_valueLabel,
                                         m_textEdit, m_boolCombo, m_numberEdit, m_persistent})
        watched->installEventFilter(this);

    connect(m_nameEdit, &QLineEdit::textEdited, this, &VariableListItem::editingName);
    connect(m_nameEdit, &LineEdit::editingFinished, this, &VariableListItem::commitName);
    connect(m_textEdit, &LineEdit::editingFinished, this, &VariableListItem::commitValue);
    connect(m_numberEdit, &LineEdit::editingFinished, this, &VariableListItem::commitValue);
    connect(m_boolCombo, &ComboSelection::currentIndexChanged, this, &VariableListItem::commitValue);
    connect(m_typeCombo, &ComboSelection::currentIndexChanged, this, &VariableListItem::onVariableTypeChanged);
    // toggled also follows setChecked(), which is why initVariableItemInfo() blocks it. A change
    // of the box is reported as a click on the row too.
    connect(m_persistent, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_variable)
            m_variable->persistent = checked;
        emit variableClicked(m_variable);
    });
    connect(m_container, &QPushButton::clicked, this, [this] { emit variableClicked(m_variable); });
}

VariableListItem::~VariableListItem()
{
    if (m_warning)
        m_warning->stop();
}

// Binding

void VariableListItem::setVariable(ztc::Variable* variable, bool existing)
{
    // Must not be null, as the calls below dereference it. It is kept, not copied, and has to stay
    // alive while this row uses it.
    m_variable = variable;
    m_typeEditable = !existing;
    setRepolishedProperty(m_typeLabel, "Editable", m_typeEditable);
    initVariableItemInfo();
    if (!existing) {
        m_variable->type = ztc::VariableType::Text;
        showNameEdit();
    }
}

QString VariableListItem::shownValue() const
{
    // Text is stored as a script string and decoded for display. A Boolean stored as "1" shows
    // true and anything else false; an empty number shows 0.
    const QString stored = QString::fromStdString(m_variable->value);
    switch (m_variable->type) {
    case ztc::VariableType::Number:
        return stored.isEmpty() ? QStringLiteral("0") : stored;
    case ztc::VariableType::Boolean:
        return QString::fromLatin1(stored == "1" ? kTrue : kFalse);
    default:
        return ztcb::script::stringValue(stored);
    }
}

void VariableListItem::initVariableItemInfo()
{
    const QString name = QString::fromStdString(m_variable->name);
    m_nameLabel->setText(name);
    m_nameEdit->setTextWithTypedBound(name, kMaxNameLength);
    {
        const QSignalBlocker blocker(m_persistent);
        m_persistent->setChecked(m_variable->persistent);
    }
    // Unblocked, a change of m_typeCombo could run onVariableTypeChanged() and reset the value
    // just being loaded, and one of m_boolCombo would run commitValue(), which accepts that sender
    // even while the combo is hidden.
    const QSignalBlocker b1(m_typeCombo), b2(m_boolCombo), b3(m_numberEdit), b4(m_textEdit);
    m_typeCombo->setCurrentIndex(int(m_variable->type));
    m_typeLabel->setText(m_typeCombo->currentText());
    const QString shown = shownValue();
    m_valueLabel->setText(shown);
    m_textEdit->setText(m_variable->type == ztc::VariableType::Number ? QString() : shown);
    m_numberEdit->setText(m_variable->type == ztc::VariableType::Number ? shown : QStringLiteral("0"));
    m_boolCombo->setCurrentText(m_variable->type == ztc::VariableType::Boolean ? shown : QString::fromLatin1(kFalse));
}

// Selection

void VariableListItem::setSelected(bool selected)
{
    // Only an open name edit takes the focus: taking it from an open value editor would close that.
    if (selected && !m_nameEdit->isHidden())
        m_nameEdit->setFocus();
    // The object name carries the look: name_label becomes name_label_checked for style sheet
    // rules to match. The base names come from this table, so selecting twice does not add the
    // suffix twice.
    const std::pair<QLabel*, const char*> labels[] = {
        {m_nameLabel, "name_label"}, {m_typeLabel, "type_label"}, {m_valueLabel, "variable_label"}};
    for (const auto& [shown, name] : labels) {
        shown->setObjectName(selected ? QString::fromLatin1(name) + QStringLiteral("_checked")
                                      : QString::fromLatin1(name));
        repolish(shown);
    }
    m_container->setChecked(selected);
}

bool VariableListItem::isSelected() const
{
    return m_container->isChecked();
}

void VariableListItem::clearSelection()
{
    // Stores and closes whatever is open. The checked flag stays as it is until setSelected() or a
    // click changes it.
    commitExcept(Part::Other);
}

// Opening editors

void VariableListItem::showNameEdit()
{
    m_nameEdit->setTextWithTypedBound(m_nameLabel->text(), kMaxNameLength);
    // Read back from the edit, which may hold less than a long name; commitName() compares with it
    // to tell an untouched edit.
    m_nameOpened = m_nameEdit->text();
    m_nameEdit->show();
    m_nameEdit->selectAll();
    m_nameEdit->setFocus();
}

void VariableListItem::showTypeCombo()
{
    if (!m_typeEditable)
        return;
    // The label follows the combo, so this normally moves nothing; a real move would reset the
    // value through onVariableTypeChanged().
    m_typeCombo->setCurrentText(m_typeLabel->text());
    m_typeCombo->show();
    m_typeCombo->setFocus();
}

void VariableListItem::showVariableValueControl()
{
    const QString type = m_typeCombo->isVisible() ? m_typeCombo->currentText() : m_typeLabel->text();
    if (type == m_typeCombo->itemText(kText)) {
        m_textEdit->setText(m_valueLabel->text());
        m_textEdit->show();
        m_textEdit->selectAll();
        m_textEdit->setFocus();
    } else if (type == m_typeCombo->itemText(kNumber)) {
        const QSignalBlocker blocker(m_numberEdit);
        m_numberEdit->setText(m_valueLabel->text());
        m_numberEdit->show();
        m_numberEdit->setFocus();
    } else {
        // setCurrentText() could otherwise run commitValue() and store a value before the user has
        // chosen one.
        const QSignalBlocker blocker(m_boolCombo);
        m_boolCombo->setCurrentText(m_valueLabel->text());
        m_boolCombo->show();
        m_boolCombo->setFocus();
    }
}

// Storing

void VariableListItem::commitExcept(Part kept)
{
    if (kept != Part::Name)
        commitName();
    if (kept != Part::Type)
        commitType();
    if (kept != Part::Value)
        commitValue();
}

void VariableListItem::commitName()
{
    if (!m_variable || m_nameEdit->isHidden())
        return;
    const QString name = m_nameEdit->text();
    // A name left as the edit opened is the one the row has, also where it is longer than the edit takes.
    const bool unchanged = name == m_nameLabel->text() || name == m_nameOpened;
    if (name.isEmpty() || unchanged || (m_nameTaken && m_nameTaken(name, m_variable))) {
        // An empty or duplicate name is dropped: the row keeps the name it had.
        m_nameEdit->setTextWithTypedBound(m_nameLabel->text(), kMaxNameLength);
    } else if (ztcb::script::isReservedWord(name)) {
        // A word of the script language can never stand for the variable in an expression: refused as a bad name is.
        m_nameEdit->setTextWithTypedBound(m_nameLabel->text(), kMaxNameLength);
        playWarningSound();
    } else {
        m_nameLabel->setText(name);
        m_variable->name = name.toStdString();
    }
    m_nameEdit->hide();
}

void VariableListItem::commitType()
{
    if (m_typeCombo->isHidden())
        return;
    // The type itself was stored by onVariableTypeChanged() at the moment of choice; what is left
    // is to close the combo.
    m_typeLabel->setText(m_typeCombo->currentText());
    m_typeCombo->hide();
}

void VariableListItem::commitValue()
{
    if (!m_variable)
        return;
    // The open editor picks the format: shown goes to the label, stored to the variable.
    QString shown;
    std::string stored;
    if (!m_textEdit->isHidden()) {
        shown = m_textEdit->text();
        stored = ztcb::script::toScriptString(shown).toStdString();
        m_textEdit->hide();
    } else if (!m_boolCombo->isHidden() || sender() == m_boolCombo) {
        // The combo's own signal is honoured even if the combo is hidden by then. The choice true
        // is stored as 1, false as 0.
        shown = m_boolCombo->currentText();
        stored = shown == QLatin1String(kTrue) ? "1" : "0";
        m_boolCombo->hide();
    } else if (!m_numberEdit->isHidden()) {
        // The player runs the value as script: "7." is stored as 7, and nothing (or a lone minus) as 0.
        shown = expression_rules::completedNumber(m_numberEdit->text());
        if (shown.isEmpty())
            shown = QStringLiteral("0");
        stored = shown.toStdString();
        m_numberEdit->hide();
    } else {
        // Nothing is open, so the stored value stays untouched, even an empty number that the
        // label shows as 0.
        return;
    }
    m_valueLabel->setText(shown);
    m_variable->value = stored;
}

void VariableListItem::onVariableTypeChanged(int index)
{
    if (index < 0 || !m_variable || !m_typeEditable)
        return;
    m_variable->type = ztc::VariableType(index);
    const QSignalBlocker b1(m_numberEdit), b2(m_boolCombo);
    // A new type drops the old value for its default: 12 changed from number to text becomes empty
    // text, not "12".
    switch (index) {
    case kNumber:
        m_variable->value = "0";
        m_numberEdit->setText(QStringLiteral("0"));
        break;
    case kBool:
        m_variable->value = "0";
        m_boolCombo->setCurrentText(QString::fromLatin1(kFalse));
        break;
    default:
        m_variable->value = ztcb::script::toScriptString(QString()).toStdString();
        m_textEdit->clear();
        break;
    }
    // Type and value are both set by now, as shownValue() reads them: a stored 0 shows as 0 for a
    // number and as false for a Boolean.
    m_valueLabel->setText(shownValue());
    m_typeLabel->setText(m_typeCombo->currentText());
}

// Typing a name

void VariableListItem::editingName(const QString& text)
{
    QRegExp rule(QString::fromLatin1(kNamePattern));
    if (text.isEmpty() || rule.exactMatch(text))
        return;
    // The part before the first character that breaks the rule stays.
    int kept = 0;
    // For ab-c, a and ab match and ab- does not, so kept ends at 2 and the c after the hyphen goes
    // as well. For 1ab nothing is kept.
    while (kept < text.size() && rule.exactMatch(text.left(kept + 1)))
        ++kept;
    // setText() does not emit textEdited, so this does not call the method again.
    m_nameEdit->setText(text.left(kept));
    playWarningSound();
}

void VariableListItem::playWarningSound()
{
    const QDir appDir(QCoreApplication::applicationDirPath());
    QString found;
    for (const char* candidate : kWarningSounds) {
        // Taken from the program's folder, not the working directory; the first path that exists
        // wins.
        const QString path = QDir::cleanPath(appDir.filePath(QString::fromLatin1(candidate)));
        if (QFileInfo::exists(path)) {
            found = path;
            break;
        }
    }
    if (found.isEmpty()) {
        qWarning().noquote() << "The warning sound is missing:"
                             << appDir.filePath(QString::fromLatin1(kWarningSounds[0]));
        return;
    }
    // One player is made at the first warning and reused; stopping it first lets a quick second
    // mistake start the sound again.
    if (!m_warning)
        m_warning = new ztcm::MediaPlayer(this);
    else
        m_warning->stop();
    if (m_warning->open(found, QString(), QByteArray(), 0, ztcm::kToMediaEnd, kWarningTolerance))
        m_warning->play();
}

// Presses and double clicks

VariableListItem::Part VariableListItem::partOf(QObject* widget) const
{
    // A label and its editors share a part, so a press inside an open editor does not commit it.
    // The container and the check box fall through to Other, which commits everything.
    if (widget == m_nameLabel || widget == m_nameEdit)
        return Part::Name;
    if (widget == m_typeLabel || widget == m_typeCombo)
        return Part::Type;
    if (widget == m_valueLabel || widget == m_textEdit || widget == m_boolCombo || widget == m_numberEdit)
        return Part::Value;
    return Part::Other;
}

bool VariableListItem::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the widget gets the press, so the other open edits are stored before
    // the row reports a click.
    if (event->type() == QEvent::MouseButtonPress) {
        commitExcept(partOf(watched));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_nameLabel)
            showNameEdit();
        else if (watched == m_typeLabel)
            showTypeCombo();
        else if (watched == m_valueLabel)
            showVariableValueControl();
    }
    // The event is watched, not consumed: the base returns false and the widget handles it as
    // usual.
    return QFrame::eventFilter(watched, event);
}
