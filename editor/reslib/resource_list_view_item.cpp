/*
 * Builds the entries of the library grid and loads their pictures. The base class sets up a
 * vertical layout, and the subclasses fill it from top to bottom with a picture or icon and then
 * the name. Constructors load no picture: it appears with refresh(), which decodes the file for
 * the label's current size. An item therefore needs its size before refresh() is called, and
 * another call after it has been resized.
 */
#include "editor/reslib/resource_list_view_item.h"

#include "editor/widgets/painted/auto_line_text_widget.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 4;
constexpr int kSpacing = 4;
constexpr int kTextWidth = 98;

/// The picture's size within the label: as wide or as high as the label allows, never larger than it is.
QSize fittedSize(const QSize& picture, const QSize& label)
{
    // A 400x200 picture in a 100x80 label has the ratio 2 and a full height of 50, so it is scaled
    // into 400x50 and becomes 100x50. A 50x40 picture stays as it is. The caller rules out empty
    // sizes, which would divide by zero.
    const double ratio = double(picture.width()) / picture.height();
    const double fullHeight = label.width() < picture.width() ? label.width() / ratio : picture.height();
    const int width = int(label.height() < fullHeight ? ratio * label.height() : picture.width());
    const int height = int(std::min<double>(label.height(), fullHeight));
    return picture.scaled(QSize(width, height), Qt::KeepAspectRatio);
}

} // namespace

ResourceListViewItem::ResourceListViewItem(const QString& id, const QString& filePath, QWidget* parent)
    : QFrame(parent)
    , m_id(id)
    , m_filePath(filePath)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
}

void ResourceListViewItem::setSelected(bool selected)
{
    // A selection band sets every item on each mouse move, so unchanged items skip the costly
    // polishing.
    if (selected == m_selected)
        return;
    m_selected = selected;
    style()->unpolish(this);
    style()->polish(this);
}

QLabel* ResourceListViewItem::addPictureLabel()
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("img"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setScaledContents(false);
    // Otherwise the loaded picture's size would feed back into the layout and claim room for
    // itself.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch of 1 gives the picture all the height that the name, added with 0, leaves over.
    static_cast<QVBoxLayout*>(layout())->addWidget(label, 1);
    return label;
}

void ResourceListViewItem::addName(const QString& name, bool withToolTip)
{
    auto* text = new AutoLineTextWidget(name, this);
    text->setObjectName(QStringLiteral("text"));
    text->setFixedWidth(kTextWidth);
    // Names of one line or two: the pictures of a row stand alike.
    text->setKeepsRoomForAllLines(true);
    if (withToolTip)
        text->setToolTip(name);
    static_cast<QVBoxLayout*>(layout())->addWidget(text, 0);
}

void ResourceListViewItem::showPicture(QLabel* label, const QString& path)
{
    if (path.isEmpty())
        return;
    // The label's size is only known once the item's layout has placed it.
    label->parentWidget()->layout()->activate();
    // Read at the size shown: decoding a large picture whole would stall the grid.
    QImageReader reader(path);
    // Usually read from the file's header without decoding. It is empty for a missing or unknown
    // file, and the label then keeps its content.
    const QSize full = reader.size();
    const QSize room = label->size();
    if (full.isEmpty() || room.isEmpty())
        return;
    reader.setScaledSize(fittedSize(full, room));
    const QImage image = reader.read();
    if (!image.isNull())
        label->setPixmap(QPixmap::fromImage(image));
}

ResourceListViewImageItem::ResourceListViewImageItem(const QString& id, const QString& name, const QString& filePath,
                                                     QWidget* parent)
    : ResourceListViewItem(id, filePath, parent)
    , m_picture(addPictureLabel())
{
    // The label was added in the initializer list, so the name lands below it.
    addName(name, true);
}

void ResourceListViewImageItem::refresh()
{
    showPicture(m_picture, filePath());
}

ResourceListViewAudioItem::ResourceListViewAudioItem(const QString& id, const QString& name, const QString& filePath,
                                                     QWidget* parent)
    : ResourceListViewItem(id, filePath, parent)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QVBoxLayout*>(layout())->addWidget(icon, 1, Qt::AlignCenter);
    addName(name, false);
}

ResourceListViewVideoItem::ResourceListViewVideoItem(const QString& id, const QString& name, const QString& filePath,
                                                     const QString& snapshotPath, QWidget* parent)
    : ResourceListViewItem(id, filePath, parent)
    , m_picture(addPictureLabel())
    , m_snapshotPath(snapshotPath)
{
    addName(name, false);
}

void ResourceListViewVideoItem::refresh()
{
    // The file path is the video itself, so the poster is read instead; without one the label
    // stays blank.
    showPicture(m_picture, m_snapshotPath);
}
