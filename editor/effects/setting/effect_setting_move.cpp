// The rows of a move: the kind of path, running back, where a straight move starts and ends, and its easing.

#include "base/widgets/widget_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/edits/number_box.h"
#include "model/effects/effect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Type = ztc::EffectActionType;
using P = effect_util::EffectPropertyType;

// Shows and edits the settings of move effects, with rows that appear only when all selected
// effects are moves, and the position rows only when all of them are straight. The update methods
// read the values the effects have in common and fill the widgets with signals blocked; the slots
// take the widgets' values and write them to each effect through editEach(). Changing the kind of
// path or of end position also rewrites the stored points, so those slots refresh the position
// fields afterwards. The end of a straight move is its point 0.
constexpr int kCoordinateLimit = 9999;
constexpr QPoint kCaptionPosition(10, 7);
constexpr int kEndPointIndent = 32;
// The end a new straight move gets from setMoveType(): 100 to the right, read as relative to the
// element.
constexpr ztc::Point kLineEnd{100, 0};
constexpr ztc::Point kCurveControls[] = {{200, 0}, {400, 0}};

// One row of a list: the untranslated caption and the number kept as the row's data.
// QT_TRANSLATE_NOOP only marks the caption for translation; fill() looks it up when the list is
// built.
struct Choice
{
    const char* caption;
    int value;
};

constexpr Choice kMoveTypes[] = {
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "line"), int(ztc::EffectMoveType::Line)},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "free path"), int(ztc::EffectMoveType::FreePath)},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "curve"), int(ztc::EffectMoveType::Curve)},
};
constexpr Choice kBeginTypes[] = {
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "origin"), int(ztc::BeginPosType::Origin)},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "current"), int(ztc::BeginPosType::Current)},
};
constexpr Choice kEndTypes[] = {
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "relative"), int(ztc::EndPosType::Relative)},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "absolute"), int(ztc::EndPosType::Absolute)},
};
// onEasingCurve() passes these numbers to the effect unchanged, so they are stored values, not row
// positions, and must keep their meaning if rows are added or reordered.
constexpr Choice kEasingCurves[] = {
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "Linear"), 0},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "In Quad"), 1},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "Out Quad"), 2},
    {QT_TRANSLATE_NOOP("EffectSettingWidget", "In Out Quad"), 3},
};

// Replaces all rows, which can change the current index, so callers block the list's signals
// first.
template <std::size_t N>
void fill(ComboSelection* combo, const Choice (&choices)[N])
{
    combo->clear();
    for (const Choice& choice : choices)
        combo->addItem(EffectSettingWidget::tr(choice.caption), choice.value);
}

// Makes a number field that carries its caption inside itself, as a child label at a fixed
// position.
QSpinBox* coordinateSpin(const char* name, const QString& caption, const char* captionName, QWidget* parent)
{
    auto* spin = ztcb::makeNamed<NumberBox>(name, parent);
    spin->setRange(-kCoordinateLimit, kCoordinateLimit);
    spin->setSingleStep(1);
    spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* label = ztcb::makeNamed<QLabel>(captionName, caption, spin);
    // The rule is bound to the label's object name, so captionName must be the name the label was
    // made with.
    label->setStyleSheet(QStringLiteral("#%1{font-size: 12px; color: #666666}").arg(QLatin1String(captionName)));
    label->move(kCaptionPosition);
    // Puts the label beneath the field's other children, so that it does not cover the editor.
    label->lower();
    return spin;
}

// The layout has no parent yet; the caller adds it to another layout or installs it on a widget.
// The list should already be a child of `parent`, as the label is.
QHBoxLayout* captionedRow(const char* captionName, const QString& caption, ComboSelection* combo, QWidget* parent)
{
    auto* row = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    row->addWidget(ztcb::makeNamed<QLabel>(captionName, caption, parent));
    row->addWidget(combo);
    row->addStretch();
    return row;
}

} // namespace

// Creates the rows and connects them once. The list for the kind of path is not created here,
// though updateMoveType() fills it.
void EffectSettingWidget::createMoveUi()
{
    m_reverseCheck = new QCheckBox(tr("auto reverse"), this);
    m_mainLayout->addWidget(m_reverseCheck);
    connect(m_reverseCheck, &QCheckBox::toggled, this, &EffectSettingWidget::onMoveReverse);

    m_movePosFrame = new QFrame(this);
    m_movePosFrame->setContentsMargins(0, 0, 0, 0);
    auto* rows = ztcb::makeLayout<QVBoxLayout>(m_movePosFrame, 5);
    m_beginTypeCombo = ztcb::makeNamed<ComboSelection>("begin_type_combo", m_movePosFrame);
    m_endTypeCombo = ztcb::makeNamed<ComboSelection>("end_type_combo", m_movePosFrame);
    rows->addLayout(captionedRow("begin_type_label", tr("begin type"), m_beginTypeCombo, m_movePosFrame));
    rows->addLayout(captionedRow("end_type_label", tr("end type"), m_endTypeCombo, m_movePosFrame));
    auto* point = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    point->setObjectName(QStringLiteral("horizontalLayout"));
    point->setContentsMargins(kEndPointIndent, 0, 0, 0);
    m_moveX = coordinateSpin("move_x", tr("X"), "label_x", m_movePosFrame);
    m_moveY = coordinateSpin("move_y", tr("Y"), "label_y", m_movePosFrame);
    point->addWidget(m_moveX);
    point->addWidget(m_moveY);
    point->addStretch();
    point->addStretch();
    rows->addLayout(point);
    m_mainLayout->addWidget(m_movePosFrame);
    connect(m_beginTypeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onMoveBeginType);
    connect(m_endTypeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onMoveEndType);
    connect(m_moveX, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onMoveXChanged);
    connect(m_moveY, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onMoveYChanged);

    m_easingFrame = new QFrame(this);
    m_easingFrame->setContentsMargins(0, 0, 0, 0);
    m_easingCombo = ztcb::makeNamed<ComboSelection>("easing_curve_combo", m_easingFrame);
    m_easingFrame->setLayout(captionedRow("easing_curve_label", tr("easing curve"), m_easingCombo, m_easingFrame));
    m_mainLayout->addWidget(m_easingFrame);
    connect(m_easingCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onEasingCurve);
}

// When the moves have no common kind, the common value differs from Line and the result is false,
// so a mix of straight and curved moves shows no position rows.
bool EffectSettingWidget::allStraightMoves() const
{
    return allOf({Type::Move}) && common(P::MoveType) == QVariant(int(ztc::EffectMoveType::Line));
}

// Hides the position frame in every case; updateMovePosType() is what shows it again, so it has to
// run after this method.
void EffectSettingWidget::updateMoveType()
{
    const QSignalBlocker comboBlocker(m_moveTypeCombo);
    const QSignalBlocker checkBlocker(m_reverseCheck);
    fill(m_moveTypeCombo, kMoveTypes);
    m_movePosFrame->hide();
    const bool moves = allOf({Type::Move});
    m_moveTypeCombo->setVisible(moves);
    m_reverseCheck->setVisible(moves);
    if (!moves)
        return;
    select(m_moveTypeCombo, common(P::MoveType));
    // Without a valid common value the box reads as unchecked.
    m_reverseCheck->setChecked(common(P::IsReverse).toBool());
}

// Fills the begin and end lists only for straight moves and leaves them empty otherwise. The panel
// is fitted in both cases, because hiding the frame changes the height too.
void EffectSettingWidget::updateMovePosType()
{
    const QSignalBlocker beginBlocker(m_beginTypeCombo);
    const QSignalBlocker endBlocker(m_endTypeCombo);
    m_movePosFrame->hide();
    m_beginTypeCombo->clear();
    m_endTypeCombo->clear();
    if (allStraightMoves()) {
        m_movePosFrame->show();
        fill(m_beginTypeCombo, kBeginTypes);
        fill(m_endTypeCombo, kEndTypes);
        select(m_beginTypeCombo, common(P::BeginPosType));
        select(m_endTypeCombo, common(P::EndPosType));
    }
    fitToContents();
}

// The fields start from 0 and each coordinate is judged on its own: if the effects share an X of
// 100 but not their Y, the fields show 100 and 0. Blocked signals keep these values from being
// written back as edits, including one cut to the range of the field.
void EffectSettingWidget::updateMovePos()
{
    const QSignalBlocker xBlocker(m_moveX);
    const QSignalBlocker yBlocker(m_moveY);
    m_moveX->setValue(0);
    m_moveY->setValue(0);
    if (!allStraightMoves())
        return;
    if (const QVariant x = common(P::EndPosX); x.isValid())
        m_moveX->setValue(x.toInt());
    if (const QVariant y = common(P::EndPosY); y.isValid())
        m_moveY->setValue(y.toInt());
}

void EffectSettingWidget::updateEasingCurve()
{
    const QSignalBlocker blocker(m_easingCombo);
    fill(m_easingCombo, kEasingCurves);
    const bool moves = allOf({Type::Move});
    m_easingFrame->setVisible(moves);
    if (moves)
        select(m_easingCombo, common(P::EasingCurve));
}

// Gives the move fresh defaults for its new kind and discards the old path, even when the kind
// stays the same. A line gets one end point, a curve two control points, and a free path starts
// with neither. Begin and end types are reset as well, because the default end point is meant as
// relative.
void EffectSettingWidget::setMoveType(ztc::Effect* effect, ztc::EffectMoveType type)
{
    effect->moveType = type;
    effect->beginPosType = ztc::BeginPosType::Origin;
    effect->endPosType = ztc::EndPosType::Relative;
    // Cleared before anything is added, so that the line's end becomes point 0, the one the other
    // methods read and write.
    effect->ClearPoints();
    effect->ClearControlPoints();
    if (type == ztc::EffectMoveType::Line) {
        effect->AddPoint(kLineEnd);
    } else if (type == ztc::EffectMoveType::Curve) {
        for (const ztc::Point& point : kCurveControls)
            effect->AddControlPoint(point);
    }
}

// Switches how the end point is read while keeping the place where the move ends. With the element
// at (300, 200), a relative end of (100, 0) becomes the absolute (400, 200), and switching back
// subtracts the position again.
void EffectSettingWidget::setMoveEndPos(Effect* effect, ztc::EndPosType type)
{
    ztc::Effect* model = effect->model();
    // Without an element the offset is (0, 0), so only the type changes and the numbers stay.
    const QPoint position = effect->element() ? effect->element()->pos() : QPoint();
    const bool hasPoint = model->GetPointCount() > 0;
    const ztc::Point point = model->GetPointAt(0);
    if (type == ztc::EndPosType::Absolute) {
        // The old type is tested before it is overwritten, and only a real change converts the
        // point. Choosing "absolute" twice therefore does not add the position twice.
        if (effect->endPosType() == ztc::EndPosType::Relative && hasPoint)
            model->SetPoint(0, {point.x + position.x(), point.y + position.y()});
        effect->setEndPosType(ztc::EndPosType::Absolute);
    } else {
        if (effect->endPosType() == ztc::EndPosType::Absolute && hasPoint)
            model->SetPoint(0, {point.x - position.x(), point.y - position.y()});
        effect->setEndPosType(ztc::EndPosType::Relative);
    }
}

void EffectSettingWidget::onMoveType(int index)
{
    const auto type = static_cast<ztc::EffectMoveType>(m_moveTypeCombo->itemData(index).toInt());
    editEach([type](Effect& effect) { setMoveType(effect.model(), type); }, ztc::EffectPropertyType::MoveType);
    // The new kind decides whether the position rows show, and setMoveType() has replaced the end
    // point, so both are read again.
    updateMovePosType();
    updateMovePos();
}

void EffectSettingWidget::onMoveReverse(bool checked)
{
    editEach([checked](Effect& effect) { effect.setReverse(checked); });
}

void EffectSettingWidget::onMoveBeginType(int index)
{
    const auto type = static_cast<ztc::BeginPosType>(m_beginTypeCombo->itemData(index).toInt());
    editEach([type](Effect& effect) { effect.setBeginPosType(type); });
}

void EffectSettingWidget::onMoveEndType(int index)
{
    const auto type = m_endTypeCombo->itemData(index).toInt() == int(ztc::EndPosType::Absolute)
                          ? ztc::EndPosType::Absolute
                          : ztc::EndPosType::Relative;
    editEach([type](Effect& effect) { setMoveEndPos(&effect, type); });
    // The conversion has changed the coordinates, so the fields must show the new numbers;
    // otherwise the next step in one of them would start from the old value.
    updateMovePos();
}

// SetPoint() takes both coordinates, so each effect passes its own Y along. With ends at (100, 0)
// and (100, 50), entering 120 gives (120, 0) and (120, 50). An effect without a point is left
// alone, since there is no point 0 to replace.
void EffectSettingWidget::onMoveXChanged(int x)
{
    editEach(
        [x](Effect& effect) {
            if (effect.model()->GetPointCount() > 0)
                effect.model()->SetPoint(0, {x, effect.endPosY()});
        },
        ztc::EffectPropertyType::EndPoint);
}

// The counterpart of onMoveXChanged(): Y is set for all effects and each keeps its own X.
void EffectSettingWidget::onMoveYChanged(int y)
{
    editEach(
        [y](Effect& effect) {
            if (effect.model()->GetPointCount() > 0)
                effect.model()->SetPoint(0, {effect.endPosX(), y});
        },
        ztc::EffectPropertyType::EndPoint);
}

void EffectSettingWidget::onEasingCurve(int index)
{
    // The row's data is what gets stored, not its index.
    const int curve = m_easingCombo->itemData(index).toInt();
    editEach([curve](Effect& effect) { effect.setEasingCurve(curve); });
}
