#pragma once

#include <QFrame>

class Page;
class PageEdit;

/// The small page beside the composite effect's tree, on which its sample text shows the chosen effect. Cut, paste
/// and delete keys stop here, so that the sample stays, unless its text is being edited.
class CompositeEffectPreviewWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CompositeEffectPreviewWidget(QWidget* parent = nullptr);

    PageEdit* pageEdit() const { return m_edit; }
    void setPage(Page* page);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PageEdit* m_edit;
    Page* m_page = nullptr;
};
