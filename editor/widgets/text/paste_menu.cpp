/*
 * Builds a small panel with a toggle button that unfolds a row of paste options, and reports the
 * option clicked through pasteTriggered(). While it exists it watches the whole application's
 * events: a key press anywhere, or a mouse press off its controls, closes it. The filter only
 * looks on, so the key or press still reaches the widget it was meant for. Choosing an option does
 * not close the panel by itself.
 */
#include "editor/widgets/text/paste_menu.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>

namespace {

constexpr QSize kPanelSize(196, 120);
constexpr QSize kOptionSize(24, 24);

QSpacerItem* horizontalStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The row is installed on the frame, which is what lets addOption() find the parent for its
// buttons through the layout.
QHBoxLayout* rowIn(QFrame* frame, const char* name, int spacing)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(frame);
    row->setObjectName(QLatin1String(name));
    row->setSpacing(spacing);
    row->setContentsMargins(10, 0, 0, 0);
    return row;
}

} // namespace

PasteMenu::PasteMenu(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    // Hidden to match the toggle, which starts unchecked; from here on its toggled() signal keeps
    // the two in step.
    m_container->hide();
    connect(m_toggle, &QPushButton::toggled, m_container, &QWidget::setVisible);
    // Installed on the application because the presses that close the panel go to other widgets.
    // Qt drops the filter when this object is destroyed.
    qApp->installEventFilter(this);
}

void PasteMenu::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PasteMenu"));
    resize(kPanelSize);
    setWindowTitle(tr("Form"));

    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* toggleRow = new QHBoxLayout;
    toggleRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("pushButton"));
    m_toggle->setCheckable(true);
    m_toggle->setFlat(true);
    // Without focus on click, the keyboard stays with the widget that had it; the option buttons
    // do the same.
    m_toggle->setFocusPolicy(Qt::NoFocus);
    toggleRow->addWidget(m_toggle);
    toggleRow->addItem(horizontalStretch());
    column->addLayout(toggleRow);

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("container"));
    auto* options = new QVBoxLayout(m_container);
    options->setObjectName(QStringLiteral("layout"));
    options->setSpacing(8);
    options->setContentsMargins(0, 10, 0, 0);

    auto* labelFrame = new QFrame(m_container);
    labelFrame->setObjectName(QStringLiteral("frame_paste_option"));
    auto* labelRow = rowIn(labelFrame, "horizontalLayout_2", 0);
    auto* label = new QLabel(tr("粘贴选项:"), labelFrame);
    label->setObjectName(QStringLiteral("paste_option"));
    labelRow->addWidget(label);
    options->addWidget(labelFrame);

    auto* buttonFrame = new QFrame(m_container);
    buttonFrame->setObjectName(QStringLiteral("frame_paste"));
    auto* buttonRow = rowIn(buttonFrame, "horizontalLayout_3", 10);
    addOption(buttonRow, "target", TextPasteOption::PasteTarget, tr("Target Format"));
    addOption(buttonRow, "source", TextPasteOption::PasteSource, tr("Source Format"));
    addOption(buttonRow, "none", TextPasteOption::PasteNone, tr("None Format"));
    buttonRow->addItem(horizontalStretch());
    options->addWidget(buttonFrame);

    column->addWidget(m_container);
    // Takes up the height left over, so the toggle stays at the top while the options are folded
    // away.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QPushButton* PasteMenu::addOption(QLayout* row, const char* name, TextPasteOption option, const QString& toolTip)
{
    auto* button = new QPushButton(row->parentWidget());
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setMaximumSize(kOptionSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    connect(button, &QPushButton::clicked, this, [this, option] { emit pasteTriggered(option); });
    row->addWidget(button);
    return button;
}

// The toggle and the container are both direct children of the panel, so their geometry can be
// compared with a position mapped into it. The container counts only while visible, since a hidden
// widget keeps its last geometry and would still claim presses there.
bool PasteMenu::isOnControls(const QPoint& globalPos) const
{
    const QPoint pos = mapFromGlobal(globalPos);
    return m_toggle->geometry().contains(pos) || (m_container->isVisible() && m_container->geometry().contains(pos));
}

bool PasteMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        close();
        break;
    case QEvent::MouseButtonPress:
        if (!isOnControls(static_cast<QMouseEvent*>(event)->globalPos()))
            close();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
