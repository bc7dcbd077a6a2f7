/*
 * Stacks marks over a host widget and keeps them in its top right corner. The setters load or
 * switch a mark, and layout() does the placing: covering widgets are fitted and raised first, then
 * the labels that are not hidden, which so end up above them. Nothing here watches the host, so
 * its owner has to call layout() after a resize.
 */
#include "player/scene/page_overlays.h"

#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/view/safe_watermark_widget.h"

#include <QLabel>

namespace ztcp {

namespace {

constexpr int kMarkHeight = 40;
constexpr int kMargin = 14;
constexpr int kSpacing = 10;

} // namespace

PageOverlays::PageOverlays(QWidget* host)
    : m_host(host)
    , m_watermark(addLabel("watermark"))
    , m_copyright(addLabel("copyright_watermark"))
{
    m_watermark->setFixedSize(kMarkHeight, kMarkHeight);
}

void PageOverlays::setWatermark(const QString& imagePath)
{
    const QPixmap picture(imagePath);
    if (!picture.isNull())
        m_watermark->setPixmap(picture.scaled(m_watermark->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_watermark->setVisible(!picture.isNull());
    layout();
}

void PageOverlays::setCopyrightWatermark(const QString& imagePath)
{
    // Only a path that loads is remembered. One that fails is tried again on the next call, and
    // going back to the remembered path shows the label without loading again.
    if (imagePath != m_copyrightPath) {
        const QPixmap picture(imagePath);
        if (picture.isNull()) {
            m_copyright->hide();
            return;
        }
        // The height is fixed and the width follows in whole pixels: 300 by 120 becomes 300 * 40 /
        // 120 = 100 by 40.
        const QSize size(picture.width() * kMarkHeight / picture.height(), kMarkHeight);
        m_copyright->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_copyright->setFixedSize(size);
        m_copyrightPath = imagePath;
    }
    m_copyright->setVisible(!imagePath.isEmpty());
    layout();
}

void PageOverlays::showSafeWatermark(const Player& player)
{
    const QString& userName = player.settings()->userName();
    const SafeWatermarkInfo styles = player.safeWatermarkInfo();
    // Worked out anew on each call, so a call without a name or style hides a mark shown earlier,
    // through the last line.
    m_safeWatermarkWanted = !userName.isEmpty() && (styles.breathing || styles.twill || styles.marquee);
    if (m_safeWatermarkWanted) {
        if (!m_safeWatermark) {
            m_safeWatermark = new SafeWatermarkWidget(m_host);
            setExtensionLayer(m_safeWatermark);
        }
        m_safeWatermark->initCopyrightWatermark(styles.breathing, styles.twill, styles.marquee, userName);
        m_safeWatermark->showSafeWatermark();
    }
    setSafeWatermarkVisible(true);
}

void PageOverlays::setSafeWatermarkVisible(bool visible)
{
    if (m_safeWatermark)
        m_safeWatermark->setVisible(visible && m_safeWatermarkWanted);
}

void PageOverlays::setExtensionLayer(QWidget* layer)
{
    if (!layer)
        return;
    m_extensionLayer = layer;
    layer->setParent(m_host);
    layer->setGeometry(m_host->rect());
}

void PageOverlays::layout()
{
    for (QWidget* cover : std::initializer_list<QWidget*>{m_safeWatermark, m_extensionLayer}) {
        if (cover) {
            cover->setGeometry(m_host->rect());
            cover->raise();
        }
    }

    const QRect area = m_host->contentsRect();
    // Places from right to left. In a host 800 wide without margins, the right edge starts at 799
    // - 14 = 785, a mark 40 wide goes to 745, and the next one ends at 735.
    int right = area.right() - kMargin;
    for (QLabel* label : {m_watermark, m_copyright}) {
        // Asks for the label's own flag; isVisible() would also be false while the host is not on
        // screen yet.
        if (label->isHidden())
            continue;
        label->move(right - label->width(), area.top() + kMargin);
        label->raise();
        right = label->x() - kSpacing;
    }
}

QLabel* PageOverlays::addLabel(const QString& name)
{
    auto* label = new QLabel(m_host);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

} // namespace ztcp
