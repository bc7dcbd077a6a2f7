#pragma once

#include <QFrame>

class Courseware;
class QLabel;

namespace ztc {
struct KnowledgePoint;
}

/// One row of the knowledge point list: a warning marker for a point that packaging will drop, the name, the page
/// and the time on the page. Refers to its point without owning it; is deleted before the point.
class KnowledgePointListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    static constexpr int kMaximumNameLength = 32;
    /// The page and time columns have one width in every row, so that they line up under the panel's captions: the
    /// time this one, the page what the list gives it, at least this one. The name takes the rest, and the name and
    /// page are cut with "…" where they do not fit.
    static constexpr int kPageColumnWidth = 96;
    static constexpr int kTimeColumnWidth = 52;
    static constexpr int kColumnSpacing = 6;
    static constexpr int kRowMargin = 10;

    KnowledgePointListViewItem(Courseware* courseware, ztc::KnowledgePoint* point, QWidget* parent = nullptr);

    const ztc::KnowledgePoint* point() const { return m_point; }
    bool isSelected() const { return m_selected; }
    /// Re-polishes the row, so that the style sheet's rule on `selected` shows.
    void setSelected(bool selected);
    /// Whether the warning marker is shown: the point's page is gone, or shorter than the point's time.
    bool hasWarning() const;

    /// Shows the point's name, page and time again.
    void updateData();
    void setPageColumnWidth(int width);
    /// The widths that the page's whole title and the whole name, with its marker, ask for.
    int pageTitleWidth() const;
    int nameWidth() const;
    /// Opens an editor of the name over the row; Escape cancels.
    void rename();

private:
    void finishRename(const QString& name);

    Courseware* m_courseware;
    ztc::KnowledgePoint* m_point;
    bool m_selected = false;
    bool m_warning = false;
    QFrame* m_warningMarker = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_page = nullptr;
    QLabel* m_time = nullptr;
};
