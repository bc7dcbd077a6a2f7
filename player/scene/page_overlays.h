#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace ztcp {

class Player;
class SafeWatermarkWidget;

/// What lies over the page: the host's and the author's watermarks in the top right corner, the learner's name, and
/// one more widget that covers it all. The widgets are children of the host.
class PageOverlays
{
public:
    explicit PageOverlays(QWidget* host);

    /// A path without a picture hides the mark.
    void setWatermark(const QString& imagePath);
    void setCopyrightWatermark(const QString& imagePath);

    /// Shows the learner's name in the styles that the player asks for, if there is a name and a style.
    void showSafeWatermark(const Player& player);
    /// Has no effect on a mark that is not asked for.
    void setSafeWatermarkVisible(bool visible);
    void setExtensionLayer(QWidget* layer);

    /// Fits everything to the host and brings it to the front.
    void layout();

private:
    QLabel* addLabel(const QString& name);

    QWidget* const m_host;
    QLabel* const m_watermark;
    QLabel* const m_copyright;
    QString m_copyrightPath;
    SafeWatermarkWidget* m_safeWatermark = nullptr;
    bool m_safeWatermarkWanted = false;
    QPointer<QWidget> m_extensionLayer;
};

} // namespace ztcp
