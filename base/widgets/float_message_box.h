#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace ztcb {

/// A yes/no question in a panel that its owner lays over a view. It closes itself once it is answered.
class FloatMessageBox : public QFrame
{
    Q_OBJECT

public:
    explicit FloatMessageBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setButtonTexts(const QString& yes, const QString& no);
    /// Chooses the default button, which at first is "no".
    void setDefault(bool yes);

signals:
    void clicked(bool accepted);

private:
    QPushButton* createButton(const char* objectName, const QString& text, bool accepts);
    void answer(bool accepted);

    QLabel* m_label;
    QPushButton* m_yesButton;
    QPushButton* m_noButton;
};

} // namespace ztcb
