#pragma once

#include "editor/document/id.h"
#include "editor/properties/property_widget.h"

#include <QPointer>

#include <functional>

class Page;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TextEdit;

namespace ztc {
class ElementOralControl;
}

namespace ztcb {
class Slider;
}

namespace ztcm {
class MediaPlayer;
}

/// The settings of oral-evaluation elements: the text to read (typed, or taken from a text element of a layer of the
/// page), how strictly it is scored, what the result shows, whether it pops up by itself, and which pronunciation the
/// result offers. The voice and the upload act on the first selected element alone and push no undo step; every
/// other edit is one step over all selected oral elements.
class PropertyOralWidget : public PropertyWidget
{
    Q_OBJECT

public:
    /// Files of this many bytes or more are refused as a pronunciation.
    static constexpr qint64 kMaximumUploadBytes = 5 * 1024 * 1024;
    /// The criterion is this many tenths at the slider's far left.
    static constexpr int kCriteriaSteps = 20;

    /// Expects a non-empty selection.
    PropertyOralWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                       QWidget* parent = nullptr);
    ~PropertyOralWidget() override;

    /// The host's factory of the panel.
    static PropertyWidget* create(QWidget* parent, Courseware* courseware, ztc::Property& property,
                                  const QList<Element*>& elements);

    void onValueChanged(int change) override;

    /// The index of the item whose data is the id, or -1.
    int layerItemIndex(int layerId) const;
    int textItemIndex(int elementId) const;

    /// The file that the play button plays.
    const QString& localPronunciationFile() const { return m_localFile; }
    const QString& lastUploadFolder() const { return m_lastUploadFolder; }

    void onUploadResClicked(bool checked);
    void onPlayLocalFile(bool checked);

private:
    void buildForm();
    void buildSettings();
    void connectWidgets();
    void initLayerItems();
    void initTextElementList(int layerId);
    void updateTextsPlaceholder();
    void updateCustomWidget();
    void showUploadMessage(const QString& text, bool error);

    /// One undo step over the selected oral elements, each changed by `change`.
    void recordEdit(const std::function<void(ztc::ElementOralControl&)>& change, const char* usageEvent = nullptr,
                    const char* usageControl = nullptr);
    void highlight(Id id);
    const Page* page() const;
    ztc::ElementOralControl* firstOral();

    void onVoiceTypeIndexChanged(int index);
    void onResultIndexChanged(int index);
    void onTextRadioToggled(bool checked);
    void onRefTextRadioToggled(bool checked);
    void onComboIndexChanged(int index);
    void onLayerIndexChanged(int index);
    void onRefTextEdited();
    void onElementAdded(Element* element);
    void onElementChanged(Element* element, int kind, int propertyType, const QVariant& value, void* sender);
    void onElementRemoved(Element* element);

    QLabel* m_referenceLabel = nullptr;
    QRadioButton* m_refTextRadio = nullptr;
    QComboBox* m_layers = nullptr;
    QComboBox* m_texts = nullptr;
    QRadioButton* m_textRadio = nullptr;
    TextEdit* m_refText = nullptr;
    ztcb::Slider* m_criteria = nullptr;
    QComboBox* m_result = nullptr;
    QFrame* m_pronunciationFrame = nullptr;
    QComboBox* m_voice = nullptr;
    QPushButton* m_upload = nullptr;
    QLabel* m_voiceIcon = nullptr;
    QLabel* m_voiceName = nullptr;
    QPushButton* m_play = nullptr;
    QLabel* m_uploadMessage = nullptr;
    QCheckBox* m_autoShow = nullptr;

    QString m_lastUploadFolder;
    QString m_localFile;
    QPointer<ztcm::MediaPlayer> m_player;
};
