#pragma once

#include <QFrame>
#include <QLabel>

class Element;
class QComboBox;
class QListWidget;

/// One row of the add-state list: a state name, or the title of a group of names.
class AddStateItem : public QLabel
{
    Q_OBJECT

public:
    explicit AddStateItem(QWidget* parent);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    void settitle(const QString& title, const QString& suffix);
    bool isTitleLabel() const { return m_title; }
    void setIsTitleLabel(bool title);
    bool isItemDisabled() const { return m_disabled; }
    void setItemDisabled(bool disabled);

private:
    QString m_name;
    bool m_title = false;
    bool m_disabled = false;
};

/// The content of the dialog that asks for a new state's name: the predefined names under the titles "inline" and
/// "drag&drop". Names the element has, and drag-and-drop names of the other group than the one it uses, are greyed;
/// neither they nor the titles can become the current row, by mouse or keyboard. The element is borrowed.
/// Until a name is chosen no row is current and the box asks for one.
class AddStateDialog : public QFrame
{
    Q_OBJECT

public:
    AddStateDialog(Element* element, QWidget* parent);

    /// The name of the row shown; empty while no name is chosen.
    QString statesName() const;
    QComboBox* combo() const { return m_combo; }
    QListWidget* list() const { return m_list; }

    bool existState(const QString& name) const;
    bool existDropState() const;
    bool existAcceptDragState() const;
    static bool isDropState(const QString& name);
    static bool isAcceptDragState(const QString& name);

signals:
    /// The name chosen now; empty while none is.
    void chosenChanged(const QString& name);

private:
    void fill();
    void showChosen();

    Element* m_element;
    QComboBox* m_combo;
    QListWidget* m_list;
};
