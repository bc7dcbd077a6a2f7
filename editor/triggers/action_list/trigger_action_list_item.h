#pragma once

#include <QFrame>

class Page;
class QLabel;

namespace ztc {
struct TriggerAction;
} // namespace ztc

/// One action in the trigger dialog's action list: its text, cut to the row, and a mark for a delay. The style sheet
/// draws it by its object name, "one", "first", "middle" or "last", as its place in its group says.
class TriggerActionListItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TriggerActionListItem(const Page* page, QWidget* parent = nullptr);

    ztc::TriggerAction* triggerAction() const { return m_action; }
    void setTriggerAction(ztc::TriggerAction* action);
    /// Reads the text and the delay again.
    void updateTriggerActionData();
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QString text() const;

private:
    const Page* m_page;
    ztc::TriggerAction* m_action = nullptr;
    bool m_selected = false;
    QFrame* m_delay;
    QLabel* m_text;
};
