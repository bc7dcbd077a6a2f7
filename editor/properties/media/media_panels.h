#pragma once

#include "editor/properties/property_widget.h"
#include "model/properties/property_picture.h"
#include "model/properties/property_video.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QPushButton;

// The panels of pictures, audio and video: a few switches each, every one an undo step over the selected elements
// of the panel's kind.

/// The shadow of pictures, and whether the learner may enlarge them.
class PropertyPictureWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyPictureWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                          QWidget* parent = nullptr);

    void onValueChanged(int change) override;
    /// Highlights the shadow shown; a type outside the four highlights none.
    void updateShadowChecked(ztc::PictureShadowType type);
    /// Sizes a shadow button to its picture.
    static void setShadow(int width, int height, int marginX, int marginY, QPushButton* button);

protected:
    void changeEvent(QEvent* event) override;

private:
    void onShadowClicked(ztc::PictureShadowType type);
    void onEnlargeableChanged(int state);

    ztc::PictureShadowType m_shadow = ztc::PictureShadowType::None;
    QList<QGroupBox*> m_boxes; // By shadow type.
    QCheckBox* m_enlargeable = nullptr;
};

/// Whether audio shows the full player with its progress bar.
class PropertyAudioWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyAudioWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                        QWidget* parent = nullptr);

    void onValueChanged(int change) override;

private:
    void onProgressChanged(int state);

    QCheckBox* m_progress = nullptr;
};

/// Whether a video turns the page when it ends, and whether it shows its player controls.
class PropertyVideoWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyVideoWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                        QWidget* parent = nullptr);

    void onValueChanged(int change) override;

private:
    void onFlagChanged(bool ztc::PropertyVideo::*flag, int change, int state);

    QCheckBox* m_autoFlip = nullptr;
    QCheckBox* m_controlBar = nullptr;
};
