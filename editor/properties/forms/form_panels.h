#pragma once

#include "editor/properties/property_widget.h"

#include <QVariant>

class LineEdit;
class QCheckBox;
class QSpinBox;

// The panels of wordpads and of the form-like kinds: exercise summaries, web widgets and input boxes.

/// The background picture of wordpads.
class PropertyWordpadWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyWordpadWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                          QWidget* parent = nullptr);

    /// Asks for a picture and gives it to the selected wordpads.
    void setWordpadBackground();
    /// Takes a chosen picture file: refuses it with a message, or makes it the wordpads' background in one step.
    void setBackgroundPicture(const QString& file);

private:
    void setResource(const std::string& id);
};

/// Whether a summary shows the learner's accuracy. Its edits make no undo step.
class PropertySummaryControlWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertySummaryControlWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                                 QWidget* parent = nullptr);

    void onValueChanged(int change) override;

private:
    QCheckBox* m_accuracy = nullptr;
};

/// Whether playback pauses while a web widget shows. One undo step for each widget.
class PropertyWidgetWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyWidgetWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                         QWidget* parent = nullptr);

    void onValueChanged(int change) override;
    void changePropertyValue(int changeKind, bool value);

private:
    void setupUi();

    QCheckBox* m_pause = nullptr;
};

/// Font size, length limit and placeholder of input boxes. One undo step for each box.
class PropertyInputWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyInputWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                        QWidget* parent = nullptr);

    void onValueChanged(int change) override;
    void changeProteryValue(int changeKind, const QVariant& value);

private:
    void setupUi();

    QSpinBox* m_fontSize = nullptr;
    LineEdit* m_limit = nullptr;
    LineEdit* m_placeholder = nullptr;
    // Whether the user typed into the fields since they were last shown; a field left untouched writes nothing.
    bool m_limitEdited = false;
    bool m_placeholderEdited = false;
};
