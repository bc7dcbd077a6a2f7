#pragma once

#include <QFrame>

class QLabel;

namespace ztcb {

/// Stands in for a web widget that did not load, and lets the learner skip it or try again.
class WidgetErrorWidget : public QFrame
{
    Q_OBJECT

public:
    explicit WidgetErrorWidget(QWidget* parent = nullptr);

    /// The picture is stretched to the size that the style sheet gives the label "image".
    void setPixmap(const QString& path);
    void setText(const QString& text);

signals:
    void skipRequested();
    void reloadRequested();

private:
    QLabel* const m_image;
    QLabel* const m_text;
};

} // namespace ztcb
