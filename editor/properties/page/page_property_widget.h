#pragma once

#include "editor/document/pages/page_background.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QUndoCommand>

class ColorFillFrame;
class ColorWidget;
class ComboSelection;
class Layer;
class Page;
class QCheckBox;
class QLabel;
class QPushButton;

/// The page part of the settings panel, shown while no element is selected. On a story page's base layer it edits
/// the page's background (a colour or a picture, also for every story page) and the flags by which the player
/// shows and controls the page; on another layer only whether the player shows the layer. Every edit is an undo
/// command; the applied background lives in the courseware.
class PagePropertyWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PagePropertyWidget(QWidget* parent = nullptr);
    ~PagePropertyWidget() override;

    /// Null is allowed; the same layer again changes nothing.
    void setLayer(Layer* layer);
    const Layer* layer() const;

    void updateUi();
    void onPropertyChanged(int code);
    void updateBackgroundButton();
    /// Gives a page new to the editor the background applied to all pages, without an undo step.
    /// The background of every story page but the current layer's.
    QMap<Page*, PageBackground> allOtherBackgrounds() const;

    /// Takes a picture file chosen for the page's background: refuses a file that is too large or no picture, with a
    /// message, and otherwise makes it the page's background as one undo step.
    void setBackgroundPicture(const QString& file);

signals:
    /// Every command but the layer visibility's, which goes to the stack directly.
    void undoCommandYielded(QUndoCommand* command);

private:
    struct Flag;
    static const QList<Flag>& flags();

    void setupUi();
    void connectPage(Page* page);
    const Page* page() const;
    bool editsPage() const;
    void onBackgroundComboChanged();
    void onApplyAllClicked();
    void setCanvasBackground();
    void showColorPicker();
    void onColorPicked();
    void onVisibleStateChanged();
    void onFlagToggled(int code, bool checked);
    /// Makes the page's background `current`, or every story page's with `applyToAll`, as one undo step.
    void changeBackground(PageBackground current, bool applyToAll);
    QCheckBox* box(int code) const;
    void showFlag(int code);

    QPointer<Layer> m_layer;
    QPointer<ColorWidget> m_colorPicker;

    QLabel* m_backgroundLabel = nullptr;
    ComboSelection* m_backgroundCombo = nullptr;
    ColorFillFrame* m_backgroundButton = nullptr;
    QPushButton* m_applyAllButton = nullptr;
    QLabel* m_visibleLabel = nullptr;
    ComboSelection* m_visibleCombo = nullptr;
    QList<QWidget*> m_pageSections; // Shown only for a story page's base layer.
    QMap<int, QCheckBox*> m_boxes;  // By page property code.
};
