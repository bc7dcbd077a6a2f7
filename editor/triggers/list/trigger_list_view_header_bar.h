#pragma once

#include <QFrame>

class Element;
class Layer;
class Page;
class QLabel;

/// The head of a trigger card: a strip in the colour of the object's layer and the object's name.
class TriggerListViewHeaderBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TriggerListViewHeaderBar(const Page* page, QWidget* parent);
    TriggerListViewHeaderBar(const Layer* layer, QWidget* parent);
    TriggerListViewHeaderBar(Element* element, QWidget* parent);

    QString text() const;
    /// Reads the name and the colour again.
    void updateData();
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

private:
    explicit TriggerListViewHeaderBar(QWidget* parent);

    const Page* m_page = nullptr;
    const Layer* m_layer = nullptr;
    Element* m_element = nullptr;
    bool m_selected = false;
    QFrame* m_color;
    QLabel* m_text;
};
