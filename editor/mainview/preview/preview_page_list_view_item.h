#pragma once

#include "editor/document/pages/page.h"

#include <QFrame>
#include <QPointer>

class QLabel;

/// One page in the preview's page strip: its number and title, and a frame while it is the highlighted page. The
/// page is borrowed. GUI thread only.
class PreviewPageListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)

public:
    PreviewPageListViewItem(Page* page, const QString& label, QWidget* parent);

    Page* page() const { return m_page; }
    void setLabel(const QString& label);
    QString text() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    /// The page's duration: milliseconds in a story with primary media.
    qint64 duration() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void selectedChanged(bool selected);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<Page> m_page;
    bool m_selected = false;
    QLabel* m_text;
    QFrame* m_selection;
};
