#pragma once

#include <QFrame>

#include <functional>

class ComboSelection;
class LineEdit;
class QCheckBox;
class QLabel;
class QPushButton;

namespace ztc {
struct Variable;
}
namespace ztcm {
class MediaPlayer;
}

/// One row of the variable dialog: a variable's name, type, value and persistent flag, each edited in place after a
/// double click. Escape in the name ends its edit with the name as it was; every other way of closing an editor
/// stores what it holds: a name through the naming rule and the check for duplicates, a text as a script literal. Only
/// variables added in this dialog may change their type. The variable is borrowed from the table being edited.
class VariableListItem : public QFrame
{
    Q_OBJECT

public:
    /// Whether another variable of the table already has the name.
    using NameTaken = std::function<bool(const QString& name, const ztc::Variable* except)>;

    explicit VariableListItem(QWidget* parent);
    ~VariableListItem() override;

    void setNameTaken(NameTaken check) { m_nameTaken = std::move(check); }
    void setVariable(ztc::Variable* variable, bool existing);
    ztc::Variable* variable() const { return m_variable; }
    bool isTypeEditable() const { return m_typeEditable; }

    void setSelected(bool selected);
    bool isSelected() const;
    /// Stores and closes every open editor of the row.
    void clearSelection();

    // The editors, opened as a double click opens them.
    void showNameEdit();
    void showTypeCombo();
    void showVariableValueControl();

    LineEdit* nameEdit() const { return m_nameEdit; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* typeLabel() const { return m_typeLabel; }
    ComboSelection* typeCombo() const { return m_typeCombo; }
    QLabel* valueLabel() const { return m_valueLabel; }
    LineEdit* textEdit() const { return m_textEdit; }
    ComboSelection* boolCombo() const { return m_boolCombo; }
    LineEdit* numberEdit() const { return m_numberEdit; }
    QCheckBox* persistentCheck() const { return m_persistent; }
    QPushButton* container() const { return m_container; }

signals:
    void variableClicked(ztc::Variable* variable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Part { Name, Type, Value, Other };

    void initVariableItemInfo();
    Part partOf(QObject* widget) const;
    /// Stores and closes the editors of every part but `kept`.
    void commitExcept(Part kept);
    void commitName();
    void commitType();
    void commitValue();
    void editingName(const QString& text);
    void onVariableTypeChanged(int index);
    void playWarningSound();
    /// The text that the row shows for the stored value.
    QString shownValue() const;

    ztc::Variable* m_variable = nullptr;
    bool m_typeEditable = false;
    NameTaken m_nameTaken;
    ztcm::MediaPlayer* m_warning = nullptr;

    QPushButton* m_container;
    QLabel* m_nameLabel;
    LineEdit* m_nameEdit;
    /// What the name edit showed as it opened, cut to its length.
    QString m_nameOpened;
    QLabel* m_typeLabel;
    ComboSelection* m_typeCombo;
    QLabel* m_valueLabel;
    LineEdit* m_textEdit;
    ComboSelection* m_boolCombo;
    LineEdit* m_numberEdit;
    QCheckBox* m_persistent;
};
