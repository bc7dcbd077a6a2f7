#pragma once

#include "editor/document/pages/page.h"

#include <QFrame>
#include <QPointer>

class QLabel;

/// One row of a page list: the page's number and title above its thumbnail, with its duration over the
/// thumbnail's foot. The thumbnail is read from disk when the row is painted, so that a long story opens fast, and the
/// rows together hold decoded thumbnails of at most kHeldSnapshotBytes: past that, the rows painted longest ago that
/// are out of sight let theirs go until they are painted again. The page is borrowed; the list deletes the row before
/// the page goes. GUI thread only.
class PageListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool current READ isCurrent WRITE setCurrent)

public:
    /// What the rows of all lists hold at most of decoded thumbnails with their scaled copies, unless more are in
    /// sight.
    static constexpr qint64 kHeldSnapshotBytes = 16 * 1024 * 1024;

    PageListViewItem(const QString& number, Page* page, QWidget* parent);
    ~PageListViewItem() override;

    const Page* page() const { return m_page; }
    /// The same, writable, for the list's selection, which sets the page's selected flag.
    Page* pageToEdit() { return m_page; }
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString number() const;
    void setNumber(const QString& number);
    /// Shows the thumbnail now when the row is in sight, else when it is next painted.
    void setSnapshot(const QPixmap& snapshot);
    /// Milliseconds.
    void setDuration(qint64 ms);
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    bool isSelected() const;
    void setSelected(bool selected);

    /// Where the thumbnail stands in the row.
    QPoint snapshotPos() const;
    QPixmap grabSnapshot() const;
    /// Whether a point of the row lies on its title.
    bool isOnTitle(const QPoint& point) const;
    void editTitle();
    int heightForWidth(int width) const override;
    void resizeToContent(int width);
    void repolish();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void showTitle();
    double aspectRatio() const;
    bool isInSight() const;
    /// Shows the thumbnail and counts it among the held ones, letting others go as the bound asks.
    void holdSnapshot(const QPixmap& snapshot);
    void dropSnapshot();
    qint64 heldBytes() const;

    QPointer<Page> m_page;
    QString m_text;
    bool m_current = false;
    bool m_snapshotLoaded = false;
    QFrame* m_top = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_snapshot = nullptr;
    QLabel* m_duration = nullptr;
    QFrame* m_snapshotBorder = nullptr;
};
