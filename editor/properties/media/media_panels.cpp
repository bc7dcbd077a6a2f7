/*
 * Three property panels: shadow and enlarging of pictures, the progress bar of audio players, and
 * two flags of videos. Each shows the values of its record before connecting its check boxes, so
 * that the first display is not taken for an edit. An edit opens an undo command, writes the value
 * into the elements of the matching type, notifies them, then completes the command and emits
 * editingFinished(). onValueChanged() runs the other way and brings the controls back in line with
 * the record. The audio panel also resizes its players, so it joins two commands into one undo
 * step.
 */
#include "editor/properties/media/media_panels.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/properties/panel_util.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/repolish.h"
#include "model/properties/property_audio.h"
#include "model/properties/property_video.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

/// Of the shadow styles while the panel takes no input.
constexpr double kDisabledOpacity = 0.35;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

using panel_util::recordOf;
using panel_util::showChecked;

// Picture

PropertyPictureWidget::PropertyPictureWidget(Courseware* courseware, ztc::Property& property,
                                             const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyPictureWidget"));
    setWindowTitle(tr("Frame"));
    resize(234, 137);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(0);

    const struct
    {
        const char* button;
        const char* box;
        const char* frame;
        QString toolTip;
        int inset; // The margins that the picture leaves in its box.
    } shadows[] = {
        {"shadow_none", "box_none", "frame_shadow_none", tr("NoneShadow"), 14},
        {"shadow_normal", "box_normal", "frame_shadow_normal", tr("NormalShadow"), 14},
        {"shadow_roll", "box_roll", "frame_shadow_roll", tr("RollShadow"), 14},
        {"shadow_white", "box_white", "frame_shadow_white", tr("WhiteShadow"), 14},
    };
    QHBoxLayout* row = nullptr;
    // Doubles as the ztc::PictureShadowType of the current table row through the cast below, so
    // the order of the table must follow that enum.
    int type = 0;
    for (const auto& shadow : shadows) {
        // Two boxes share a row: types 0 and 1 go to hbox1, types 2 and 3 to hbox2. A fifth entry
        // would start another row that is also named hbox2.
        if (type % 2 == 0) {
            row = new QHBoxLayout;
            row->setObjectName(QLatin1String(type == 0 ? "hbox1" : "hbox2"));
            row->setSpacing(10);
            if (type > 0)
                column->addSpacing(10);
            column->addLayout(row);
        }
        auto* box = new QGroupBox(this);
        box->setObjectName(QLatin1String(shadow.box));
        auto* frame = new QFrame(box);
        frame->setObjectName(QLatin1String(shadow.frame));
        auto* button = new QPushButton(frame);
        button->setObjectName(QLatin1String(shadow.button));
        button->setToolTip(shadow.toolTip);
        button->setCheckable(true);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(button, 0, Qt::AlignCenter);
        auto* caption = new QLabel(shadow.toolTip, box);
        caption->setObjectName(QStringLiteral("shadow_caption"));
        caption->setAlignment(Qt::AlignCenter);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(4, 4, 4, 4);
        boxLayout->setSpacing(0);
        boxLayout->addWidget(frame);
        boxLayout->addWidget(caption);
        setShadow(110, 92, shadow.inset, shadow.inset + 1, button);
        row->addWidget(box);
        m_boxes.append(box);
        // A copy for the lambda to capture, because `type` moves on with the loop while the click
        // comes much later.
        const auto shadowType = static_cast<ztc::PictureShadowType>(type);
        connect(button, &QPushButton::clicked, this, [this, shadowType] { onShadowClicked(shadowType); });
        ++type;
    }
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    m_enlargeable = checkBox(frame, "enlargeable", tr("Enlargeable"));
    (new QVBoxLayout(frame))->addWidget(m_enlargeable);
    column->addSpacing(12);
    column->addWidget(frame);

    // One GIF in the selection disables the whole panel. This has to follow the loop above,
    // because the resulting changeEvent() dims the boxes collected in m_boxes.
    if (element_util::containsGif(elements))
        setEnabled(false);
    // Elements that are not pictures pass, so they do not hold the tick back; a single picture
    // that cannot be enlarged clears it.
    const bool allEnlargeable = std::all_of(elements.begin(), elements.end(), [](const Element* element) {
        return !element->isType("image") || recordOf<ztc::PropertyPicture>(element)->enlargeable;
    });
    showChecked(m_enlargeable, allEnlargeable);
    connect(m_enlargeable, &QCheckBox::stateChanged, this, &PropertyPictureWidget::onEnlargeableChanged);
    // The highlight comes from the panel's own record alone, so a selection with mixed shadows
    // shows just that one.
    updateShadowChecked(static_cast<const ztc::PropertyPicture&>(property).shadow);
}

// Margins are given for a box of 110 by 92 and scale with the real size, in integer division. The
// constructor's margins of 14 and 15 give 110 - 28 = 82 by 92 - 30 = 62. At half size, 55 by 46,
// both margins become 7 (7.5 rounds down), giving 41 by 32.
void PropertyPictureWidget::setShadow(int width, int height, int marginX, int marginY, QPushButton* button)
{
    const int w = width - 2 * (marginX * width / 110);
    const int h = height - 2 * (marginY * height / 92);
    button->setIconSize({w, h});
    button->setFixedSize(w, h);
}

// Sets the highlight through the dynamic property "current" on the boxes, not through the checked
// state of the buttons. Since a box's index is its type, a value outside the table leaves all
// boxes without highlight.
void PropertyPictureWidget::updateShadowChecked(ztc::PictureShadowType type)
{
    m_shadow = type;
    for (int index = 0; index < m_boxes.size(); ++index)
        setRepolishedProperty(m_boxes.at(index), "current", index == static_cast<int>(type));
}

// The change code is ignored: whatever changed, both controls are read again from the record.
void PropertyPictureWidget::onValueChanged(int)
{
    const auto& picture = static_cast<const ztc::PropertyPicture&>(property());
    showChecked(m_enlargeable, picture.enlargeable);
    // An undo moves the highlight back with the shadow.
    updateShadowChecked(picture.shadow);
}

void PropertyPictureWidget::changeEvent(QEvent* event)
{
    PropertyWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    // The styles are pictures of a sample, which no sheet can grey: they dim as a whole, as the other controls grey.
    for (QGroupBox* box : m_boxes) {
        if (isEnabled()) {
            // Removing the effect also deletes it, as QWidget owns the effect installed on it.
            // Installing a new one below replaces an earlier one in the same way, so repeated
            // changes do not pile up effects.
            box->setGraphicsEffect(nullptr);
            continue;
        }
        // Each box gets its own effect, because a graphics effect can serve only one widget at a
        // time.
        auto* dimmed = new QGraphicsOpacityEffect(box);
        dimmed->setOpacity(kDisabledOpacity);
        box->setGraphicsEffect(dimmed);
    }
}

void PropertyPictureWidget::onShadowClicked(ztc::PictureShadowType type)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        // A selection can mix types, and only elements of this type are asked for a picture
        // record.
        if (!element->isType("image"))
            continue;
        recordOf<ztc::PropertyPicture>(element)->shadow = type;
        notify(element, element_change::PictureShadow);
    }
    // Moves the highlight at once, without relying on a later onValueChanged() to do it.
    updateShadowChecked(type);
    endUndoCommand(command, element_change::PictureShadow);
    emit editingFinished();
}

void PropertyPictureWidget::onEnlargeableChanged(int state)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        if (!element->isType("image"))
            continue;
        // A partially checked box counts as off, since only Qt::Checked sets the flag.
        recordOf<ztc::PropertyPicture>(element)->enlargeable = state == Qt::Checked;
        notify(element, element_change::PictureEnlargeable);
    }
    endUndoCommand(command, element_change::PictureEnlargeable);
    emit editingFinished();
}

// Audio

PropertyAudioWidget::PropertyAudioWidget(Courseware* courseware, ztc::Property& property,
                                         const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyAudioWidget"));
    setWindowTitle(tr("Frame"));
    resize(272, 20);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    m_progress = checkBox(this, "checkbox_pgs", tr("show progress"));
    column->addWidget(m_progress);
    // The argument is a filler that this override ignores. The call comes before the connection,
    // so showing the mode does not start onProgressChanged().
    onValueChanged(-1);
    connect(m_progress, &QCheckBox::stateChanged, this, &PropertyAudioWidget::onProgressChanged);
    adjustSize();
}

// Ticked only for the Standard mode; any other mode shows as no progress bar.
void PropertyAudioWidget::onValueChanged(int)
{
    showChecked(m_progress, static_cast<const ztc::PropertyAudio&>(property()).mode == ztc::AudioModeType::Standard);
}

// Does not close its command with endUndoCommand() as the other panels do. The mode and size
// commands are both created before the loop writes anything, completed with setChange() after it,
// and yielded together, so that one undo restores mode and size.
void PropertyAudioWidget::onProgressChanged(int state)
{
    const bool checked = state == Qt::Checked;
    QList<Element*> players;
    for (Element* element : elementsToEdit()) {
        if (element->isType("audio"))
            players.append(element);
    }
    // Held in a unique_ptr so that the early return below also frees the command. That return
    // leaves the elements untouched when there is no command or no audio player.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> modes(beginUndoCommand());
    if (!modes || players.isEmpty())
        return;
    // Each mode has its size, which the same step gives the players and undo takes back.
    QList<ztc::Property*> layouts;
    // Filled in the order of `players`, so that each layout record stands at the index of its
    // element in the command below.
    for (const Element* player : players)
        layouts.append(player->model()->GetPropertyByType(ztc::PropertyType::Layout));
    // The first player's page stands for all of them; the check above guarantees that there is a
    // first one.
    auto sizes = std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(*players.first()->page(), players,
                                                                              layouts, ztc::PropertyType::Layout);
    // The flag is inverted: ticking the box passes false and goes with Standard, clearing it
    // passes true and goes with Compact.
    const QSize size = element_util::audioPlayerSize(!checked);
    for (Element* element : players) {
        recordOf<ztc::PropertyAudio>(element)->mode =
            checked ? ztc::AudioModeType::Standard : ztc::AudioModeType::Compact;
        // Reported only when the bar is switched on, once for each player.
        if (checked) {
            BIDataReporter::setEditorBIData(QStringLiteral("event_attributes_voice_progressbar_on"),
                                            QStringLiteral("6007"), QStringLiteral("checkbox_pgs"), {});
        }
        notify(element, element_change::AudioPlayMode);
        // The position is kept, so a player grows or shrinks from its x and y. This changes the
        // rectangle that the size command covers, and so has to come before its setChange().
        element->setRect(element->x(), element->y(), size.width(), size.height());
    }
    modes->setChange(elementProperties(), element_change::AudioPlayMode);
    sizes->setChange(layouts, element_change::Rect);
    // Read before the moves below, after which `modes` is null.
    const QString name = modes->text();
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    steps.push_back(std::move(modes));
    steps.push_back(std::move(sizes));
    // Both changes are already in the elements at this point; the command packs the finished steps
    // under the name of the mode change.
    undo_stack::yield(this, &PropertyAudioWidget::undoCommandYielded,
                      new undo_cmds::DoneStepsCommand(name, std::move(steps)));
    emit editingFinished();
}

// Video

PropertyVideoWidget::PropertyVideoWidget(Courseware* courseware, ztc::Property& property,
                                         const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyVideoWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 0, 0);
    column->setSpacing(12);
    m_autoFlip = checkBox(this, "auto_flip", tr("auto flip"));
    m_controlBar = checkBox(this, "control_bar_visible", tr("Control bar visible"));
    column->addWidget(m_autoFlip);
    column->addWidget(m_controlBar);
    onValueChanged(-1);
    // Each lambda binds its box to a field and a change code, so that onFlagChanged() can serve
    // both flags.
    connect(m_autoFlip, &QCheckBox::stateChanged, this, [this](int state) {
        onFlagChanged(&ztc::PropertyVideo::isAutoFlip, element_change::VideoAutoFlip, state);
    });
    connect(m_controlBar, &QCheckBox::stateChanged, this, [this](int state) {
        onFlagChanged(&ztc::PropertyVideo::controlBarVisible, element_change::VideoControlBar, state);
    });
}

void PropertyVideoWidget::onValueChanged(int)
{
    const auto& video = static_cast<const ztc::PropertyVideo&>(property());
    showChecked(m_autoFlip, video.isAutoFlip);
    showChecked(m_controlBar, video.controlBarVisible);
}

// `flag` is a pointer to a member, applied to the record of each video in turn. Ticking the auto
// flip box passes the address of isAutoFlip, so the loop sets that field to true and leaves
// controlBarVisible alone. A further flag needs only another connection with its own change code.
void PropertyVideoWidget::onFlagChanged(bool ztc::PropertyVideo::*flag, int change, int state)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        if (!element->isType("video"))
            continue;
        recordOf<ztc::PropertyVideo>(element)->*flag = state == Qt::Checked;
        notify(element, change);
    }
    // Uses the same change code as the notifications in the loop, so the undo step and the
    // elements name the same change.
    endUndoCommand(command, change);
    emit editingFinished();
}
