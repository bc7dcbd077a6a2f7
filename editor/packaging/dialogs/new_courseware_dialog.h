#pragma once

#include <QDialog>

class QAbstractButton;
class QButtonGroup;

/// The modal window in which the user picks the template of a new courseware. It cannot be left without a choice.
class NewCoursewareDialog : public QDialog
{
    Q_OBJECT

public:
    enum Template { NoTemplate = -1, Ratio16To9 = 0, Ratio9To16 = 1, VideoCourseware = 2 };

    explicit NewCoursewareDialog(QWidget* parent = nullptr);

    /// Shows it over the middle of its parent's window, unless it was placed.
    void setVisible(bool visible) override;

    /// The choice, once exec() has returned Accepted; NoTemplate before.
    int templateIndex() const { return m_templateIndex; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onCreateClicked();
    void choose(int index);

    int m_templateIndex = NoTemplate;
    QButtonGroup* m_templates;
};
