#pragma once

#include "model/variables/expression.h"

#include <QFrame>

class ComboSelection;
class Element;
class LineEdit;
class Page;
class QPushButton;

/// One comparison of a case's guard: what is judged (an element's visibility, state, content or result, a layer's
/// visibility, a variable), an operator that fits its content, and what it is compared with. The row is read when
/// the list asks for expression(); nothing is written while the author chooses.
///
/// A stored side that the lists cannot show (its variable, element or layer gone, or no longer fitting) shows no item
/// and comes back unchanged, with its operator, until the author chooses on that side. The page is borrowed.
class ExpressionListItem : public QFrame
{
    Q_OBJECT

public:
    enum LvalueType {
        kLayerVisibility = 1,
        kElementVisibility = 2,
        kSelectState = 3,
        kPanelState = 4,
        kVariableValue = 5,
        kElementContent = 6,
        kElementResult = 8,
    };
    enum RvalueType {
        kVariable = 0,
        kElement = 1,
        kExpression = 2,
        kValue = 5,
        kNumber = 6,
        kString = 7,
        kState = 8,
        kResult = 21,
    };
    enum ContentType { kNone = -1, kText = 0, kNumberContent = 1, kBoolean = 2, kAny = 100 };

    /// Null for a new row, which judges an element's visibility.
    ExpressionListItem(const Page* page, const ztc::Expression* expression, QWidget* parent);

    /// Whether every choice that the row shows is made; a kept side counts as made.
    bool isValid() const;
    ztc::Expression expression() const;
    ztc::Operand expressionLvalue() const;
    ztc::Operand expressionRvalue() const;

    void setCurrentLvalue(const ztc::Operand& operand);
    void setCurrentOperator(ztc::Expression::Operator op);
    void setCurrentRvalue(const ztc::Operand& operand);
    void setCurrentLvalueType(int lvalueType);

    int getLvalueContentType(int lvalueType, int id) const;
    int getElementContentType(const Element& element) const;
    int getVariableType(int id) const;
    int indexOfLValueType(int lvalueType) const;

    ComboSelection* typeCombo() const { return m_typeCombo; }
    ComboSelection* layerCombo() const { return m_layerCombo; }
    ComboSelection* objectCombo() const { return m_objectCombo; }
    ComboSelection* operatorCombo() const { return m_operatorCombo; }
    ComboSelection* rvalueTypeCombo() const { return m_rvalueTypeCombo; }
    ComboSelection* valueLayerCombo() const { return m_valueLayerCombo; }
    ComboSelection* valueCombo() const { return m_valueCombo; }
    LineEdit* textEdit() const { return m_textEdit; }
    LineEdit* numberEdit() const { return m_numberEdit; }

signals:
    void deleteRequested();

private:
    void initLLayerCombo(int lvalueType);
    void initLvalueCombo(int lvalueType);
    void initOpCombo(int lvalueType, int contentType);
    void initRvalueTypeCombo(int lvalueType, int contentType);
    void initRvalueLayerCombo(int rvalueType);
    void initRvalueCombo(int contentType, int leftObjectId, int rvalueType);
    void updateLLayerStyle(bool wide);
    void updateLValueStyle(bool narrow);
    void updateRValueStyle(bool narrow);
    void setBIData(int lvalueType);

    void onLvalueTypeChanged(int index);
    void onLvalueLayerChanged(int index);
    void onLvalueChanged(int index);
    void onRvalueTypeChanged(int index);
    void onRvalueLayerChanged(int index);
    void onValueEditingFinished();
    /// The right side after the left one: operators, rvalue types and the value area.
    void rebuildRightSide(int lvalueType, int objectId);

    int currentLvalueType() const;
    int currentRvalueType() const;
    int leftObjectId() const;
    bool isShown(const QWidget* widget) const;

    const Page* m_page;
    ComboSelection* m_typeCombo;
    ComboSelection* m_layerCombo;
    ComboSelection* m_objectCombo;
    ComboSelection* m_operatorCombo;
    ComboSelection* m_rvalueTypeCombo;
    ComboSelection* m_valueLayerCombo;
    ComboSelection* m_valueCombo;
    LineEdit* m_textEdit;
    LineEdit* m_numberEdit;
    QPushButton* m_deleteButton;

    // What was loaded, for the sides that the lists cannot show.
    bool m_keepLeft = false;
    bool m_keepRight = false;
    ztc::Operand m_storedLeft;
    ztc::Operand m_storedRight;
    ztc::Expression::Operator m_storedOperator = ztc::Expression::Operator::None;
};
