#pragma once

#include "editor/videomaker/video_courseware_make_list.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSet>

class EmptyNote;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ztcb {
class LoadingFrame;
class TaskGroup;
} // namespace ztcb

/// Step 2 of the maker: loads a batch of videos for the chosen courseware library, makes the checked rows into video
/// coursewares (at most three at a time), makes the failed ones again, publishes made ones one after another and
/// previews a published one in the player program. Runs block the page with their progress dialogs. GUI thread.
class MakeVideoCoursewareWidget : public QFrame
{
    Q_OBJECT

public:
    enum Column {
        CheckColumn = 0,
        NumberColumn = 1,
        LessonIdColumn = 2,
        LessonNameColumn = 3,
        MediaColumn = 4,
        PackageColumn = 5,
        PublishColumn = 6,
        OperatorColumn = 7,
    };
    /// The page's own reason for a row that no make task takes, beside the make task's statuses.
    static constexpr int kNoContentId = 3;
    static constexpr int kMaxParallelMakes = 3;

    explicit MakeVideoCoursewareWidget(QWidget* parent = nullptr);
    ~MakeVideoCoursewareWidget() override;

    /// Another library empties the page; the same one keeps it.
    void setLibrary(int id, const QString& name);
    int libraryId() const { return m_libraryId; }

    /// What the list and folder buttons do once the user has chosen.
    void loadList(const QString& path);
    void loadFolder(const QString& path);
    /// Gives the row another video, which makes it untreated.
    void setRowMedia(int row, const QString& file);

    /// Where Preview looks for the player program; the editor's own folder unless set.
    void setPlayerFolder(const QString& folder) { m_playerFolder = folder; }

    const VideoCoursewareMakeList& makeList() const { return m_list; }
    QTableWidget* table() const { return m_table; }
    /// What the table says while it lists no lesson to make.
    QString emptyNote() const;
    QCheckBox* selectAllBox() const { return m_selectAll; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QPushButton* makeButton() const { return m_makeButton; }
    QPushButton* makeErrorsButton() const { return m_makeErrorsButton; }
    QPushButton* publishButton() const { return m_publishButton; }
    QSet<int> checkedIndexes() const;

public slots:
    void make();
    void makeErrors();
    void publish();
    void changeMedia(int row);
    void preview(int row);

signals:
    void prevRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void setupTable();
    void clearContent();
    void updateUiStatus(bool busy);
    void updateTableContent();
    void updateStatusLabel();
    void updateCoursewares();
    void showLoadingFrame();
    void hideLoadingFrame();
    bool canMakeErrors(const QSet<int>& rows) const;
    bool canPublish(const QSet<int>& rows) const;
    void setAllChecked(bool checked);
    void onCellClicked(int row, int column);
    /// Sets the select-all box without its signal.
    void showAllChecked(bool checked);
    /// Empties the package and publish columns of the row.
    void resetRowStatus(int row);
    void setPackageStatus(int row, int code);
    void setPublishStatus(int row, int code);
    void setStatusText(int row, int column, const QString& text, const QColor& color);
    QString leftMessage() const;
    void startPlayer(int row);

    int m_libraryId = 0;
    QString m_libraryName;
    VideoCoursewareMakeList m_list;
    QHash<int, QString> m_playSigns; ///< By lesson id.
    QString m_playerFolder;
    int m_total = 0;
    int m_done = 0;
    QPointer<ztcb::TaskGroup> m_makeGroup;

    QLabel* m_libraryLabel;
    QLineEdit* m_pathEdit;
    QPushButton* m_selectListButton;
    QPushButton* m_selectMediaButton;
    QTableWidget* m_table;
    EmptyNote* m_emptyNote;
    QCheckBox* m_selectAll;
    QLabel* m_statusLabel;
    QPushButton* m_makeErrorsButton;
    QPushButton* m_makeButton;
    QPushButton* m_publishButton;
    ztcb::LoadingFrame* m_loadingFrame = nullptr;
};
