#pragma once

#include <QFrame>

class Page;
class PageEdit;
class QKeyEvent;

/// The small page beside the composite effect's tree, on which its sample text shows the chosen effect. Cut, paste
/// and delete keys stop here, so that the sample stays, unless its text is being edited. The page is private: what its
/// canvas does to it is done at once and never reaches the editor's undo stack.
class CompositeEffectPreviewWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CompositeEffectPreviewWidget(QWidget* parent = nullptr);

    PageEdit* pageEdit() const { return m_edit; }
    void setPage(Page* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Whether the key would cut, paste or delete the sample, or lock it through the editor's undo stack.
    bool isKeptFromSample(const QKeyEvent& event) const;

    PageEdit* m_edit;
    Page* m_page = nullptr;
};
