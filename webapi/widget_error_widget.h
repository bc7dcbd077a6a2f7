#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace ztcb {

/// Stands in for a web page that did not load, and lets the user skip it or try again: a web widget of a lesson, or a
/// page of the platform that a web view of the editor shows. Long texts wrap.
class WidgetErrorWidget : public QFrame
{
    Q_OBJECT

public:
    explicit WidgetErrorWidget(QWidget* parent = nullptr);

    /// The picture is stretched to the size that the style sheet gives the label "image".
    void setPixmap(const QString& path);
    void setText(const QString& text);
    /// A page that cannot be left for the next one offers only to try again.
    void setSkipVisible(bool visible);

signals:
    void skipRequested();
    void reloadRequested();

private:
    QLabel* const m_image;
    QLabel* const m_text;
    QPushButton* m_skip = nullptr;
};

} // namespace ztcb
