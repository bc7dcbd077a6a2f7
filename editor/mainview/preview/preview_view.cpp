// The preview window's widgets, their layout and the keys; preview_playback.cpp runs the player.

#include "editor/mainview/preview/preview_view.h"

#include "editor/mainview/preview/preview_page_list_view.h"
#include "editor/mainview/preview/preview_tool_bar.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/ruler/time_scale_slider.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/widgets/edits/scale_edit.h"
#include "editor/widgets/edits/time_edit.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/view/player_widget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>

#include <iterator>

namespace {

constexpr QSize kInitialSize(1280, 768);
constexpr QSize kMinimumSize(1024, 732);
/// What the controls around the page take of the window's width, and of its height above the bottom panel, which
/// adds its own height: the page strip needs its whole ruler, clips and scroll bar at every window size.
constexpr int kSideRoom = 204;
// Together with the bottom panel's own height this is taken off the window's height in
// layoutChildren(), so it has to be adapted when fixed spacings in setupUi() change.
constexpr int kRoomAboveBottomPanel = 148;
/// The room above and below the page, and how spare height is shared between them.
constexpr int kTopRoom = 14;
constexpr int kBottomRoom = 16;
// Spare height is split 14 to 16: of 90 spare pixels, 42 go above the page and 48 below.
constexpr int kRoomShares = kTopRoom + kBottomRoom;
// Measured from the window's right edge to the button's left edge.
constexpr int kMobilePreviewRight = 125;
/// The zoom slider sits at the bottom panel's left, on the line of the times, clear of the strip below them.
constexpr int kTimeScaleLeft = 12;
constexpr int kBottomPanelTop = 19;
/// Opens the strip at the zoom step of five seconds between labels.
constexpr int kInitialTimeScaleValue = 3;
constexpr int kHeaderTop = 28;
// The order counts: a row's index in the language list is used as the index into this array.
const char* const kLanguages[] = {"en", "kr", "jp", "fr"};

QPushButton* flatButton(const char* name, const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setToolTip(toolTip);
    return button;
}

// An empty widget whose minimum size layoutChildren() sets; it lets mouse events through to what
// lies beneath.
QWidget* spacer(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

PreviewView::PreviewView(Courseware* courseware, int storyIndex, int pageIndex, bool flag, QWidget* parent)
    : QFrame(parent, Qt::Window)
    , m_courseware(courseware)
    , m_storyIndex(qMax(0, storyIndex))
    , m_pageIndex(qMax(0, pageIndex))
{
    setWindowTitle(tr("Preview"));
    setWindowIcon(QIcon(QStringLiteral(":/Velbor_win.ico")));
    // A window not yet shown gets its resize event only when it is shown, so layoutChildren() runs
    // after setupUi() has made the widgets it moves.
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);
    setupUi();
    applyFlag(flag);
    setFocusPolicy(Qt::StrongFocus);
    // Connected last, so that the values set while building the controls do not reach the player
    // or the settings.
    connectControls();
}

PreviewView::~PreviewView()
{
    // The zoom field is a child and is deleted only by the base class, after this destructor's
    // body; it must not call into the window by then.
    m_zoom->disconnect(this);
    // Cut before close(), so that nothing the player emits while closing runs a slot of the
    // window. This does not cover stateChanged, whose receiver is the tool bar; that connection
    // ends with the tool bar below.
    m_player->disconnect(this);
    // The player's state reports must not reach a tool bar that is going.
    delete m_toolBar;
    m_toolBar = nullptr;
    m_player->close();
    m_player.reset();
}

void PreviewView::setupUi()
{
    m_playerContainer = new QFrame(this);
    auto* containerLayout = new QVBoxLayout(m_playerContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    UserSettings* user = UserSettings::instance();
    // The player comes first, as the strip is given it; the strip in turn must exist before
    // setupTimeScale() sets its scale and setupBottomPanel() places it.
    m_player = std::make_unique<ztcp::Player>(user->currentCacheDir(), QString(), m_playerContainer);
    m_player->setServiceEnv(static_cast<int>(GlobalSettings::instance()->environment));
    containerLayout->addWidget(m_player->view());
    m_player->view()->setControlBarVisible(false);
    m_player->settings()->setTranslationOpened(false);
    m_player->settings()->setUserName(user->editorUserName);
    m_player->settings()->setUserId(user->editorUser);

    m_pageStrip = new PreviewPageListView(m_player.get(), this);
    m_pageStrip->setContextMenuPolicy(Qt::CustomContextMenu);
    setupTimeScale();
    m_toolBar = new PreviewToolBar(this, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kHeaderTop, 0, 0);
    column->setSpacing(0);
    column->addLayout(setupHeader());
    m_topSpacer = spacer(this);
    column->addWidget(m_topSpacer);
    // The page row alone has a stretch factor here; the spacers above and below get their heights
    // from layoutChildren().
    column->addLayout(setupPageRow(), 1);
    column->addSpacing(18);
    column->addWidget(m_toolBar);
    m_bottomSpacer = spacer(this);
    column->addWidget(m_bottomSpacer);
    column->addWidget(setupBottomPanel());

    m_mobilePreview = flatButton("mobile_preview", tr("Generate Mobile RCode"), this);
    m_mobilePreview->setEnabled(m_courseware && !m_courseware->id().isEmpty());
    // Shown only when the user has a sign for this courseware; applyFlag() may still hide it.
    m_mobilePreview->setVisible(m_courseware && !user->userSign(m_courseware->id()).isEmpty());
    adjustSize();
}

void PreviewView::setupTimeScale()
{
    m_timeScale = new TimeScaleSlider(this);
    // The slider runs against the strip's scale, where 0 is the finest step. Turning one into the
    // other as maximum minus value holds only while the range starts at 0.
    m_timeScale->setRange(TimelineWidget::kFinestScale, TimelineWidget::kCoarsestScale);
    m_timeScale->setSingleStep(1);
    // The slider's top value and the strip's finest step belong together, so both start from the
    // same state.
    m_timeScale->setValue(m_timeScale->maximum());
    m_pageStrip->setTimeScale(TimelineWidget::kFinestScale);
    // The slider's value grows towards the finest step.
    connect(m_timeScale, &TimeScaleSlider::valueChanged, m_pageStrip,
            [this](int value) { m_pageStrip->setTimeScale(m_timeScale->maximum() - value); });
    // With a maximum of 5, the value 3 gives the strip the scale 5 - 3 = 2.
    m_timeScale->setValue(kInitialTimeScaleValue);
    m_pageStrip->setTimeScale(m_timeScale->maximum() - kInitialTimeScaleValue);
}

QLayout* PreviewView::setupHeader()
{
    m_refresh = flatButton("refresh", tr("refresh"), this);
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("header_sep"));
    m_pageName = new QLabel(this);
    m_pageName->setObjectName(QStringLiteral("page_name"));
    m_pageName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* languageLabel = new QLabel(tr("Language"), this);
    languageLabel->setObjectName(QStringLiteral("lang"));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("lang"));
    // Has the list's rows drawn as the style sheet describes them, which the combo box's default
    // delegate does only in part.
    m_language->setItemDelegate(new QStyledItemDelegate(m_language));
    // The player is told the code; the list names each language.
    for (const char* language : kLanguages)
        m_language->addItem(tr(language));
    m_zoom = new ScaleEdit(this);
    m_zoom->setScales({UserSettings::kActualSize});
    m_zoom->setReadOnly(true);
    m_zoom->setAutoCenterVisible(false);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(25, 0, 25, 0);
    header->setSpacing(0);
    header->addWidget(m_refresh);
    header->addWidget(separator);
    header->addWidget(m_pageName);
    header->addSpacing(10);
    header->addWidget(languageLabel);
    header->addSpacing(4);
    header->addWidget(m_language);
    header->addStretch(1);
    header->addWidget(m_zoom);
    header->addStretch(1);
    // Balances the controls on the left, so that the zoom field stands in the middle.
    header->addSpacing(258);
    return header;
}

QLayout* PreviewView::setupPageRow()
{
    m_prevPage = flatButton("prev_page", tr("Prev Page"), this);
    m_prevPage->setShortcut(Qt::Key_Up);
    // Both page buttons stay disabled until updateStatus() has asked the player whether there is a
    // page to go to.
    m_prevPage->setEnabled(false);
    m_nextPage = flatButton("next_page", tr("Next Page"), this);
    m_nextPage->setShortcut(Qt::Key_Down);
    m_nextPage->setEnabled(false);
    // The two outer spacers are given equal widths in layoutChildren(), which keeps the page in
    // the middle.
    m_leftSpacer = spacer(this);
    m_rightSpacer = spacer(this);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    row->addWidget(m_leftSpacer);
    row->addWidget(m_prevPage);
    row->addWidget(m_playerContainer, 1);
    row->addWidget(m_nextPage);
    row->addWidget(m_rightSpacer);
    return row;
}

QWidget* PreviewView::setupBottomPanel()
{
    m_currentTime = new TimeEdit(this);
    m_currentTime->setObjectName(QStringLiteral("current_time"));
    m_currentTime->setTime(0);

    // Shares its place in the row with the time field; currentStoryChanged() shows one of them and
    // hides the other.
    m_numberPanel = new QFrame(this);
    m_numberPanel->setObjectName(QStringLiteral("num_edit_panel"));
    auto* numberRow = new QHBoxLayout(m_numberPanel);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->setSpacing(2);
    auto* before = new QLabel(tr("di"), m_numberPanel);
    before->setObjectName(QStringLiteral("di"));
    m_currentNumber = new QLineEdit(m_numberPanel);
    m_currentNumber->setObjectName(QStringLiteral("current_edit"));
    auto* after = new QLabel(tr("page"), m_numberPanel);
    after->setObjectName(QStringLiteral("page"));
    numberRow->addWidget(before);
    numberRow->addWidget(m_currentNumber);
    numberRow->addWidget(after);

    m_duration = new QLabel(QStringLiteral("00:00:00"), this);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_duration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_duration->setToolTip(tr("Duration"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("bottom_panel"));
    m_bottomPanel = panel;
    auto* column = new QVBoxLayout(panel);
    // layoutChildren() uses the same top margin to put the zoom slider on the line of the times,
    // so both have to use the constant.
    column->setContentsMargins(0, kBottomPanelTop, 0, 10);
    column->setSpacing(20);
    auto* times = new QHBoxLayout;
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(0);
    times->addStretch(1);
    times->addWidget(m_currentTime);
    times->addWidget(m_numberPanel);
    times->addWidget(m_duration);
    times->addStretch(1);
    column->addLayout(times);
    // Takes all the height that the line of the times leaves in the panel.
    column->addWidget(m_pageStrip, 1);
    return panel;
}

void PreviewView::applyFlag(bool flag)
{
    m_refresh->setEnabled(flag);
    // Only ever hides the button: with the flag set, the visibility that setupUi() worked out
    // stands. This is why it has to run after setupUi().
    if (!flag)
        m_mobilePreview->hide();
}

void PreviewView::connectControls()
{
    connect(m_player.get(), &ztcp::Player::currentStoryChanged, this, &PreviewView::currentStoryChanged);
    connect(m_player.get(), &ztcp::Player::positionChanged, this, &PreviewView::onPlayPositionChanged);
    connect(m_player.get(), &ztcp::Player::stateChanged, m_toolBar, &PreviewToolBar::updateStatus);
    connect(m_player.get(), &ztcp::Player::propertyChanged, this, &PreviewView::updateStatus);
    connect(m_prevPage, &QPushButton::clicked, m_player.get(), &ztcp::Player::prevPage);
    connect(m_nextPage, &QPushButton::clicked, m_player.get(), &ztcp::Player::nextPage);
    connect(m_zoom, &ScaleEdit::scaleChanged, this, &PreviewView::onScaleChanged);
    connect(m_player->view(), &ztcp::PlayerWidget::scaleChanged, m_zoom, &ScaleEdit::setScale);

    connect(m_refresh, &QPushButton::clicked, this, &PreviewView::refresh);
    // The list was filled before this connection, so the first row becoming current does not set a
    // language. The index is checked because a combo box reports -1 when nothing is selected.
    connect(m_language, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0 && index < int(std::size(kLanguages)))
            m_player->setCoursewareLang(QLatin1String(kLanguages[index]));
    });
    // The strip's highlight can change without the player's doing, so the status is read again
    // here too.
    connect(m_pageStrip, &PreviewPageListView::currentChanged, this, &PreviewView::updateStatus);
    connect(m_pageStrip, &PreviewPageListView::currentTimeChanged, this, &PreviewView::onCurrentTimeChanged);
    connect(m_pageStrip, &QWidget::customContextMenuRequested, this, &PreviewView::onSectionListContextMenuRequested);
    connect(m_mobilePreview, &QPushButton::clicked, this, &PreviewView::onlinePreviewRequested);
    connect(m_currentTime, &TimeEdit::timeChanged, this, &PreviewView::seekInStrip);
    // The field counts pages from 1 and the strip from 0, so "3" seeks to 2. Text that is no
    // number gives 0 and so -1, which the strip ignores.
    connect(m_currentNumber, &QLineEdit::editingFinished, this,
            [this] { seekInStrip(m_currentNumber->text().toInt() - 1); });

    // The player's page keeps the keys that reach it while it has the focus, and would take Escape for its full
    // screen: the window's way out comes first, as its buttons' keys do.
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, &PreviewView::quit);
}

void PreviewView::onScaleChanged(int scale)
{
    // Stored before layoutChildren() runs, which reads the scale back from the settings.
    UserSettings::instance()->previewScale = scale;
    UserSettings::instance()->save();
    m_player->view()->setViewScale(scale);
    layoutChildren(size());
}

void PreviewView::keyPressEvent(QKeyEvent* event)
{
    // A key comes here only if no shortcut has taken it first.
    if (event->key() == Qt::Key_Space) {
        if (isPlaying())
            pause();
        else
            play();
    } else if (event->key() == Qt::Key_Escape) {
        quit();
    } else {
        // The base class decides about any other key; returning here keeps the event from being
        // accepted below.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PreviewView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (!m_player->view())
        return;
    // A later show finds the content open and leaves the player where it was; only reopen() and
    // refresh() load it again.
    if (!m_opened)
        open();
    m_player->view()->show();
}

void PreviewView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildren(size());
}

void PreviewView::onSectionListContextMenuRequested(const QPoint&)
{
    // The menu is about the highlighted page, so without one there is none.
    if (m_pageStrip->currentIndex() < 0)
        return;
    auto* menu = new QMenu(this);
    // The window is the menu's parent and would otherwise keep each menu until it closes itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* playing = isPlaying() ? menu->addAction(tr("Stop"), this, &PreviewView::stop)
                                   : menu->addAction(tr("Play"), this, &PreviewView::play);
    playing->setShortcut(QKeySequence());
    // "edit" is a word of the platform's, shown as it stands.
    menu->addAction(QStringLiteral("edit"), this, &PreviewView::quit)->setShortcut(QKeySequence());
    menu->exec(QCursor::pos());
}

void PreviewView::layoutChildren(const QSize& size)
{
    // Works out the page's size from the window's and shares out the rest among the spacers. Runs
    // on every resize and after a change of the zoom, as the stored scale decides whether a small
    // page is enlarged. Without a courseware it assumes 1280 by 720.
    const QSize page = m_courseware ? m_courseware->size() : QSize(1280, 720);
    const int availableWidth = size.width() - kSideRoom;
    // The panel's minimum is used rather than its present height, which may still be that of the
    // layout before this resize.
    const int bottomPanelHeight = m_bottomPanel->minimumSizeHint().height();
    const int availableHeight = size.height() - kRoomAboveBottomPanel - bottomPanelHeight;
    int top = kTopRoom;
    int bottom = kBottomRoom;
    // Page pixels per pixel shown: above 1 the page is shrunk to the height, below 1 it is
    // enlarged. A 1280 by 720 page in a height of 452 gives about 1.59 and a width of 804.
    double scale = double(page.height()) / availableHeight;
    int height = availableHeight;
    if (UserSettings::instance()->previewScale != UserSettings::kFitPreview && scale < 1) {
        // The page fits at its own size; the spare height goes above and below.
        height = page.height();
        scale = 1;
        // A page 360 high in a height of 452 leaves 92: 42 more above and 49 more below, as the
        // integer division drops a pixel.
        const int spare = availableHeight - page.height();
        top += kTopRoom * spare / kRoomShares;
        bottom += kBottomRoom * spare / kRoomShares;
    }
    int width = int(page.width() / scale + 0.5);
    // The height fits but the width does not, so the width now decides and the freed height goes
    // to the spacers. A 1600 by 400 page fitted to 1076 by 452 would be 1808 wide; it becomes 1076
    // by 269 and frees 183.
    if (width > availableWidth) {
        const int narrowed = int(page.height() / (double(page.width()) / availableWidth) + 0.5);
        const int freed = height - narrowed;
        top += kTopRoom * freed / kRoomShares;
        bottom += kBottomRoom * freed / kRoomShares;
        width = availableWidth;
        height = narrowed;
    }
    m_topSpacer->setMinimumHeight(top);
    m_bottomSpacer->setMinimumHeight(bottom);
    // With 1076 available and a page 804 wide, each side gets 136.
    m_leftSpacer->setMinimumWidth((availableWidth - width) / 2);
    m_rightSpacer->setMinimumWidth((availableWidth - width) / 2);
    // Fixed, so that the row's layout centres the page at the size worked out here rather than its own.
    m_playerContainer->setFixedSize(width, height);
    // This button and the zoom slider are in no layout, so they have to be placed by hand each
    // time.
    m_mobilePreview->move(size.width() - kMobilePreviewRight, kHeaderTop);
    m_timeScale->adjustSize();
    const int timeRowHeight = m_currentTime->sizeHint().height();
    // The panel's top edge, then its top margin, then half the difference in height to centre the
    // slider on the line of the times. In a window 768 high with a panel of 168, the line starts
    // at 619; a slider of 16 on a line of 24 goes to 623.
    m_timeScale->move(kTimeScaleLeft, size.height() - bottomPanelHeight + kBottomPanelTop
                                          + (timeRowHeight - m_timeScale->height()) / 2);
    // The bottom panel was created after the slider and would cover it.
    m_timeScale->raise();
}
