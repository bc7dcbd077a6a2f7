#pragma once

#include "player/scene/items/content/content_item.h"

namespace ztc {
class ElementText;
}

namespace ztcp {

class GraphicsProxyWidget;
class TextEdit;
class TextElement;

/// Shows rich text over its box, and keeps the element's current text and HTML equal to what it shows.
class TextContentItem : public ContentItem
{
public:
    /// Placeholders in the text: the learner's name, their correct rate, and where an assigned text goes.
    static constexpr char kUserFlag[] = "{user}";
    static constexpr char kAccuracyFlag[] = "{accuracy}";
    static constexpr char kEmpty[] = "{empty}";

    explicit TextContentItem(ElementItem* owner);

    /// The height that the model's designed text needs at that width, laid out as an item shows it, before any
    /// placeholder is filled.
    static int designedTextHeight(const ztc::ElementText& model, int width);
    /// The width that the model's designed text takes on one line, margins included, laid out as an item shows it.
    static int designedTextWidth(const ztc::ElementText& model);

    TextEdit* edit() const { return m_edit; }
    /// For the texts that are set from now on.
    void setUserName(const QString& name) { m_userName = name; }
    void updateEditStyleSheet(const QColor& selectionColor, int pixelSize);

    /// Shows that HTML with its placeholders filled, without telling the element.
    void resetHtml(const QString& html);
    /// Tells the element what the edit holds.
    void updateCurrentContent();

    /// Turn the line heights into proportions of the fonts and back, so that they follow a change of font.
    void convertToProportionalLineHeight();
    void convertToFixedLineHeight();

    /// See TextEdit::characterRect(). Only the corners are mapped, not the sizes.
    QRectF characterSceneRect(int position, QRectF* lineRect) const;
    /// Whether the pointer belongs to the element or to one that holds it, rather than to selecting text.
    bool isInteractive() const;

    void updateFromElement() override;
    void onElementChanged(ElementChange change) override;
    void updateCursor() override;
    /// Also holds the outer half of the border.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TextElement* textElement() const;
    const ztc::ElementText& model() const;
    QString preparedHtml(QString html) const;
    /// False when the text has no design that an assignment could take.
    bool showAssignedText(const QString& text);
    void replaceText(const QString& text);

    QString m_userName;
    TextEdit* m_edit;
    GraphicsProxyWidget* m_proxy;
    double m_borderOverhang = 0;
};

} // namespace ztcp
