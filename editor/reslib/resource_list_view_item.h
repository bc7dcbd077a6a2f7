#pragma once

#include <QFrame>
#include <QString>

class QLabel;

/// One entry of the library grid (ResourceListView): a picture or an icon above its name. The grid places, selects
/// and deletes the items; an item only shows its entry. Size, border and the look of a selected item come from the
/// style sheet, which tests the `selected` property.
class ResourceListViewItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    /// The entry's id in its folder.
    QString id() const { return m_id; }
    /// The local file that the item shows or stands for; its base name is the resource's id.
    QString filePath() const { return m_filePath; }

    bool isSelected() const { return m_selected; }
    /// Polishes the item anew when the value changes, so that the style sheet follows.
    void setSelected(bool selected);

    /// Reads the picture again from its file, at the size of the room the item gives it.
    virtual void refresh() = 0;

protected:
    ResourceListViewItem(const QString& id, const QString& filePath, QWidget* parent);

    /// The picture label "img": it takes the room that the item gives it and lets presses through.
    QLabel* addPictureLabel();
    /// The name below, wrapped to the item's width.
    void addName(const QString& name, bool withToolTip);
    /// Shows the picture of `path` in `label`, fitted and never enlarged; keeps what it showed when that fails.
    static void showPicture(QLabel* label, const QString& path);

private:
    const QString m_id;
    const QString m_filePath;
    bool m_selected = false;
};

/// A picture file, or the snapshot picture of an element composite.
class ResourceListViewImageItem : public ResourceListViewItem
{
    Q_OBJECT

public:
    ResourceListViewImageItem(const QString& id, const QString& name, const QString& filePath,
                              QWidget* parent = nullptr);

    void refresh() override;

private:
    QLabel* m_picture;
};

/// An audio file: an icon that the style sheet draws.
class ResourceListViewAudioItem : public ResourceListViewItem
{
    Q_OBJECT

public:
    ResourceListViewAudioItem(const QString& id, const QString& name, const QString& filePath,
                              QWidget* parent = nullptr);

    void refresh() override {}
};

/// A video file, shown by its poster picture.
class ResourceListViewVideoItem : public ResourceListViewItem
{
    Q_OBJECT

public:
    ResourceListViewVideoItem(const QString& id, const QString& name, const QString& filePath,
                              const QString& snapshotPath, QWidget* parent = nullptr);

    QString snapshotPath() const { return m_snapshotPath; }
    void refresh() override;

private:
    QLabel* m_picture;
    const QString m_snapshotPath;
};
