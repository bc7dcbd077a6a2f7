#pragma once

#include "editor/properties/property_widget.h"
#include "editor/properties/text/text_record_steps.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

struct FontInfo;
struct FontSeries;
struct LanguageFont;
class ColorFillFrame;
class ColorWidget;
class FontComboBox;
class FontSeriesComboBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class TextStyleListWidget;

namespace ztc {
struct PropertyText;
struct TextStyle;
} // namespace ztc

namespace undo_cmds {
class ChangeElementTextCommand;
} // namespace undo_cmds

/// The panel of the text style of text boxes and tables: named styles, font series and weight, size, line height,
/// colour, the style buttons, script and alignment, splitting and merging text boxes, and how a box follows its
/// text. Every edit reaches all selected elements as one undo step; a text box's step also keeps its HTML, which
/// the canvas rewrites when it hears of the change.
class PropertyTextWidget : public PropertyWidget
{
    Q_OBJECT

public:
    /// The sizes offered, in pixels.
    static const QList<int> kStandardFontSizes;

    PropertyTextWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                       QWidget* parent = nullptr);
    ~PropertyTextWidget() override;

    void onValueChanged(int change) override;

    // Font size and line height
    void onFontSizeChanged(int index);
    void onFontSizeEditingFinished();
    void increaseFontSize();
    void decreaseFontSize();
    void onLineHeight(int index);
    void onLineHeightEditingFinished();
    /// The size after one step up or down from `size`.
    static int steppedFontSize(int size, bool up);

    void onColorPicker(bool checked);
    void onScriptChanged();
    void onApplyRequested(const ztc::TextStyle& style);

    /// Gives every selected element one text value as one undo step (text_value_change.cpp).
    void changeValue(int kind, int value, const QString& text);

    // Fonts (text_fonts.cpp)
    void setLanguageFonts(const QList<LanguageFont*>& fonts);
    void onFontSeriesSelected(const QString& family);
    void onFontSelected(const QString& family);
    /// Gives the selection a font that finished downloading, as an undo step of its own.
    void updateFontWeight(FontInfo* font);
    bool isDefaultFont() const;
    /// Moves the selection to the weight of its series that bold and italic call for: "Bold", "Italic" or
    /// "Default".
    void updateFontStyle(const QString& style);

    // Split and merge (text_split_merge.cpp)
    /// The unlocked text boxes of the selection.
    QList<Element*> textElements();
    void onSplitClicked();
    void onMergeClicked();

    TextStyleListWidget* styleList() const { return m_styleList; }
    FontSeriesComboBox* seriesBox() const { return m_seriesBox; }
    FontComboBox* fontBox() const { return m_fontBox; }

private:
    /// What bold or italic does to the family: the font to give the selection now, and those to download first.
    struct FontSwitch
    {
        FontInfo* now = nullptr;
        QList<FontInfo*> downloads;
    };

    /// The style list makes the commands of the courseware's style library, so it takes the courseware as the panel is
    /// given it; the panel itself reads it through const.
    void setupUi(Courseware* courseware);
    void connectControls();
    /// The reference text style as the first selected element shows it (TextElement::shownStyle() for a text box).
    ztc::PropertyText text() const;
    /// The colour that the swatch shows for `style`: for a text box the ink of its letters where it names none.
    QColor shownColour(const ztc::PropertyText& style) const;
    bool differs(PropertyValueType type) const;
    /// A table's one text record stands for all the cells that a change reaches, which may differ among themselves.
    bool tableCellsDiffer(PropertyValueType type) const;
    /// Whether the selected texts match different named styles, or some a style and some none.
    bool stylesDiffer() const;
    /// Tells the style list the reference record and whether the selection shares its style.
    void showStyle();
    void showFontSize();
    void showLineHeight();
    void applyFontSize(const QString& shown);
    void stepFontSize(bool up);
    void applyLineHeight(const QString& shown);
    void onColorClosed();
    void onColorChosen();
    void onAlignmentClicked(int id);
    void onTextAreaChanged(int state);
    void onAdjustClicked(int id);
    /// `reference` is the first element's style with the change that calls for the switch.
    FontSwitch fontSwitch(const QString& style, const ztc::PropertyText& reference) const;
    void startDownloads(const QList<FontInfo*>& fonts);
    void showFontBox();
    /// The size with the unit in which the selected elements draw it.
    QString fontSizeText(int size) const;
    QString lineHeightText(double value) const;
    /// Yields the step of a change of the records, which `before` holds as they were (TextRecordSteps::textChange).
    void yieldTextChange(const QList<Element*>& boxes, const QList<ztc::PropertyText*>& boxesBefore,
                         const QList<Element*>& others, const QList<ztc::PropertyText*>& othersBefore, int kind,
                         int named);
    /// Yields the base's command, with the sizes as part of its step when a box took another size.
    void endTextUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int change,
                            std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes);
    static QList<ztc::PropertyText*> rawPointers(const std::vector<std::unique_ptr<ztc::PropertyText>>& texts)
    {
        return TextRecordSteps::rawPointers(texts);
    }

    TextRecordSteps m_steps;
    QList<LanguageFont*> m_languageFonts;
    FontSeriesComboBox* m_seriesBox = nullptr;
    FontComboBox* m_fontBox = nullptr;
    QPointer<ColorWidget> m_colorPicker;
    TextStyleListWidget* m_styleList = nullptr;
    int m_currentFontSize = 0;
    int m_currentLineHeight = 0;

    QComboBox* m_fontSize = nullptr;
    QPushButton* m_sizeUp = nullptr;
    QPushButton* m_sizeDown = nullptr;
    QComboBox* m_lineHeight = nullptr;
    ColorFillFrame* m_color = nullptr;
    QList<QPushButton*> m_styleButtons; // Bold, italic, underline, strike-out.
    QPushButton* m_superscript = nullptr;
    QPushButton* m_subscript = nullptr;
    QButtonGroup* m_alignment = nullptr;
    QPushButton* m_split = nullptr;
    QPushButton* m_merge = nullptr;
    QButtonGroup* m_adjust = nullptr;
    QCheckBox* m_textArea = nullptr;
};
