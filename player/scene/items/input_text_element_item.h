#pragma once

#include "player/scene/element_item.h"

#include <QObject>

namespace ztcp {

class GraphicsProxyWidget;
class InputTextElement;
class LineEdit;
class TextEdit;

/// A box into which the learner types. The element gets the text when the box loses the focus.
class InputTextElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("inputText");

    InputTextElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~InputTextElementItem() override;

    bool isDigitOnly() const;

    void onElementChanged(ElementChange change) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onUpdateFromElement() override;

private:
    InputTextElement* input() const;
    QWidget* editWidget() const;
    void createLineEdit();
    void createTextEdit();
    template <class Edit>
    void setUpEdit(Edit* edit, const QString& styleClass);
    void showText();
    void storeText();

    /// Exactly one of the two edits exists.
    LineEdit* m_lineEdit = nullptr;
    TextEdit* m_textEdit = nullptr;
    GraphicsProxyWidget* m_proxy;
};

} // namespace ztcp
