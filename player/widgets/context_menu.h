#pragma once

#include <QFrame>

namespace ztcp {

/// The small menu above selected text.
class ContextMenu : public QFrame
{
    Q_OBJECT

public:
    explicit ContextMenu(QWidget* parent = nullptr);

    void setSelectedText(const QString& text) { m_selectedText = text; }

signals:
    void addNoteRequested(const QString& text);

private:
    QString m_selectedText;
};

} // namespace ztcp
