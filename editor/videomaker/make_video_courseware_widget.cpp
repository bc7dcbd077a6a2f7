// The batch page's form, its table and the state of its rows; the runs are in make_video_courseware_runs.cpp.

#include "editor/videomaker/make_video_courseware_widget.h"

#include "base/editor/loading_frame.h"
#include "editor/videomaker/get_courseware_info_list_task.h"
#include "editor/videomaker/maker_tables.h"
#include "editor/widgets/views/empty_note.h"
#include "resources/tokens.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Inside the header, over the 40 pixel wide check column.
constexpr QPoint kSelectAllPosition(10, 6);

QPushButton* flatButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

using maker_tables::centredItem;

/// A cell widget of one centred link button.
QWidget* linkCell(const QString& text, QWidget* parent, std::function<void()> clicked)
{
    auto* cell = new QWidget(parent);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* link = flatButton(text, QStringLiteral("link"), cell);
    layout->addWidget(link, 0, Qt::AlignCenter);
    // The cell is the connection's context, so the handler is dropped when the table deletes the
    // cell.
    QObject::connect(link, &QPushButton::clicked, cell, std::move(clicked));
    return cell;
}

} // namespace

// Members are initialised in the order of their declaration. The table has to be declared before
// the empty note and the select-all box, which are created inside its viewport and header.
MakeVideoCoursewareWidget::MakeVideoCoursewareWidget(QWidget* parent)
    : QFrame(parent)
    , m_playerFolder(QCoreApplication::applicationDirPath())
    , m_libraryLabel(new QLabel(this))
    , m_pathEdit(new QLineEdit(this))
    , m_selectListButton(flatButton(tr("Select list"), QStringLiteral("button"), this))
    , m_selectMediaButton(flatButton(tr("Select media"), QStringLiteral("button"), this))
    , m_table(new QTableWidget(this))
    , m_emptyNote(new EmptyNote(m_table->viewport()))
    , m_selectAll(new QCheckBox(m_table->horizontalHeader()))
    , m_statusLabel(new QLabel(tr("Made 0, success: 0, failed: 0"), this))
    , m_makeErrorsButton(flatButton(tr("Make errors"), QStringLiteral("button"), this))
    , m_makeButton(flatButton(tr("Make"), QStringLiteral("button"), this))
    , m_publishButton(flatButton(tr("Publish"), QStringLiteral("button"), this))
{
    setupUi();
}

MakeVideoCoursewareWidget::~MakeVideoCoursewareWidget() = default;

void MakeVideoCoursewareWidget::setupUi()
{
    auto* title = new QLabel(tr("Step2: make or publish coursewares"), this);
    title->setObjectName(QStringLiteral("title"));
    m_libraryLabel->setObjectName(QStringLiteral("lib_info"));
    m_libraryLabel->setText(tr("Current:%1 %2").arg(m_libraryId).arg(m_libraryName));

    // Only shows the source; the two buttons are the way to choose it. updateTableContent also
    // reads this text to pick the note for an empty table.
    m_pathEdit->setReadOnly(true);
    m_pathEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pathEdit->setPlaceholderText(tr("Open a list or a folder of videos"));
    auto* prompt = new QFrame(this);
    prompt->setObjectName(QStringLiteral("media_prompt"));
    prompt->setToolTip(tr("Media prompt"));
    auto* sourceRow = new QHBoxLayout;
    sourceRow->setContentsMargins(0, 0, 0, 0);
    sourceRow->setSpacing(10);
    sourceRow->addWidget(m_pathEdit);
    sourceRow->addWidget(m_selectListButton);
    sourceRow->addWidget(m_selectMediaButton);
    sourceRow->addWidget(prompt);

    setupTable();
    m_statusLabel->setObjectName(QStringLiteral("status"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    auto* tableBlock = new QVBoxLayout;
    tableBlock->setContentsMargins(0, 0, 0, 0);
    tableBlock->setSpacing(0);
    tableBlock->addWidget(m_table);
    tableBlock->addWidget(m_statusLabel);

    auto* previous = flatButton(tr("Previous"), QStringLiteral("button"), this);
    m_makeErrorsButton->setToolTip(tr("Make error coursewares"));
    m_makeButton->setToolTip(tr("Make coursewares"));
    m_publishButton->setToolTip(tr("Publish coursewares"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(15);
    buttonRow->addWidget(previous);
    buttonRow->addStretch();
    // The three run buttons start disabled, as no row is checked yet; updateUiStatus enables them
    // later.
    for (QPushButton* button : {m_makeErrorsButton, m_makeButton, m_publishButton}) {
        button->setEnabled(false);
        buttonRow->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 20, 20);
    layout->setSpacing(15);
    layout->addWidget(title);
    layout->addWidget(m_libraryLabel);
    layout->addLayout(sourceRow);
    layout->addLayout(tableBlock);
    layout->addLayout(buttonRow);

    connect(m_selectListButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Select list file"), {}, tr("List (*.txt)"));
        // A cancelled dialog returns an empty path and leaves the present list as it is.
        if (!path.isEmpty())
            loadList(path);
    });
    connect(m_selectMediaButton, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getExistingDirectory(this, tr("Select media dir"), {}, QFileDialog::ShowDirsOnly);
        if (!path.isEmpty())
            loadFolder(path);
    });
    connect(previous, &QPushButton::clicked, this, &MakeVideoCoursewareWidget::prevRequested);
    connect(m_makeErrorsButton, &QPushButton::clicked, this, &MakeVideoCoursewareWidget::makeErrors);
    connect(m_makeButton, &QPushButton::clicked, this, &MakeVideoCoursewareWidget::make);
    connect(m_publishButton, &QPushButton::clicked, this, &MakeVideoCoursewareWidget::publish);
}

void MakeVideoCoursewareWidget::setupTable()
{
    // The headings follow the order of the column constants. There are eight headings and seven
    // widths; the last column is given none.
    maker_tables::setUp(*m_table,
                        {QString(), tr("Number"), tr("Lesson Id"), tr("Lesson Name"), tr("Media"), tr("Package Status"),
                         tr("Publish Status"), tr("Operator")},
                        {40, 80, 120, 200, 320, 120, 120}, QAbstractItemView::ExtendedSelection);
    m_selectAll->setObjectName(QStringLiteral("select_all"));
    m_selectAll->move(kSelectAllPosition);
    m_selectAll->setEnabled(false);
    // toggled also fires when code changes the box, so code that only wants to show a state goes
    // through showAllChecked.
    connect(m_selectAll, &QCheckBox::toggled, this, &MakeVideoCoursewareWidget::setAllChecked);
    connect(m_table, &QTableWidget::cellClicked, this, &MakeVideoCoursewareWidget::onCellClicked);
}

void MakeVideoCoursewareWidget::setLibrary(int id, const QString& name)
{
    // Choosing the same library again keeps the loaded list and its results.
    if (id == m_libraryId)
        return;
    m_libraryId = id;
    m_libraryName = name;
    m_libraryLabel->setText(tr("Current:%1 %2").arg(id).arg(name));
    // The signs are the signed-in account's; a new library follows a new account too.
    m_playSigns.clear();
    // The old rows go too: make() would otherwise create their lessons in the new library.
    clearContent();
    updateUiStatus(false);
}

// Asks whether the note would show if the table did, so the answer is right even while the page
// itself is hidden.
QString MakeVideoCoursewareWidget::emptyNote() const
{
    return m_emptyNote->isVisibleTo(m_table) ? m_emptyNote->text() : QString();
}

// Brings the page back to its state before any list was opened. The callers refresh the select-all
// box afterwards through updateUiStatus.
void MakeVideoCoursewareWidget::clearContent()
{
    m_list.clear();
    // Emptied before updateTableContent, which then shows the invitation to open a list instead of
    // the note about finding no video.
    m_pathEdit->clear();
    updateTableContent();
    showAllChecked(false);
    m_statusLabel->setText(tr("treated 0, success: 0, failed: 0, untreated: 0"));
    for (QPushButton* button : {m_makeErrorsButton, m_makeButton, m_publishButton})
        button->setEnabled(false);
}

void MakeVideoCoursewareWidget::loadList(const QString& path)
{
    clearContent();
    // Set after clearContent, which empties it, and before updateTableContent, so that a list
    // without rows gets the right note.
    m_pathEdit->setText(path);
    m_list.loadFromTextFile(path);
    updateTableContent();
    updateUiStatus(false);
    // A list file can name lessons by id alone, so their other data is looked up. loadFolder has
    // no such step.
    updateCoursewares();
}

void MakeVideoCoursewareWidget::loadFolder(const QString& path)
{
    clearContent();
    m_pathEdit->setText(path);
    m_list.loadFromDir(QDir(path));
    updateTableContent();
    updateUiStatus(false);
}

// Derives the buttons from the check boxes and the item states. It has to be called after either
// changes, since nothing else keeps them in step.
void MakeVideoCoursewareWidget::updateUiStatus(bool busy)
{
    const QSet<int> checked = checkedIndexes();
    m_selectListButton->setEnabled(!busy);
    m_selectMediaButton->setEnabled(!busy);
    m_selectAll->setEnabled(!m_list.isEmpty());
    m_makeButton->setEnabled(!checked.isEmpty() && !m_list.isEmpty() && !busy);
    m_makeErrorsButton->setEnabled(canMakeErrors(checked));
    m_publishButton->setEnabled(canPublish(checked));
}

// Rebuilds all rows from the list, unchecked and without results. Row r of the table is always
// item r of the list, and the other methods rely on this.
void MakeVideoCoursewareWidget::updateTableContent()
{
    // Drops the old items and cell widgets together with the row numbers their handlers captured.
    m_table->setRowCount(0);
    if (m_list.isEmpty()) {
        m_emptyNote->say(m_pathEdit->text().isEmpty()
                             ? tr("Open a list of lessons or a folder of MP4 videos: each video becomes a lesson of "
                                  "this library.")
                             : tr("There is no video here to make a lesson of. Open another list or folder."));
        return;
    }
    m_emptyNote->say({});
    m_table->setRowCount(m_list.count());
    for (int row = 0; row < m_list.count(); ++row) {
        const VideoCoursewareMakeItem& item = *m_list.at(row);
        QTableWidgetItem* check = centredItem({});
        // Without the editable flag, so the user can tick the cell but not type in it.
        check->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        m_table->setItem(row, CheckColumn, check);
        // Shown from 1, while the list and all methods count from 0.
        m_table->setItem(row, NumberColumn, centredItem(QString::number(row + 1)));
        // Blank for a lesson still to be created; make() fills it in when the task reports
        // Created.
        m_table->setItem(row, LessonIdColumn, centredItem(item.lessonId > 0 ? QString::number(item.lessonId) : ""));
        m_table->setItem(row, LessonNameColumn, centredItem(item.name));
        m_table->setItem(row, MediaColumn, centredItem(QFileInfo(item.mediaPath).fileName()));
        // Both status cells get an empty item now, because later code uses them without a null
        // check.
        m_table->setItem(row, PackageColumn, centredItem({}));
        m_table->setItem(row, PublishColumn, centredItem({}));
        m_table->setCellWidget(row, OperatorColumn,
                               linkCell(tr("Change media"), m_table, [this, row] { changeMedia(row); }));
    }
}

// Counts the whole list, not just the checked rows. Of 10 rows with 3 untouched and 2 failed it
// shows treated 7, success 5, failed 2 and untreated 3.
void MakeVideoCoursewareWidget::updateStatusLabel()
{
    int untreated = 0;
    int failed = 0;
    int success = 0;
    for (int row = 0; row < m_list.count(); ++row) {
        const int state = m_list.at(row)->state;
        // Compared for equality, because this is the state without any result; the failures below
        // are flags and are tested by bits.
        if (state == VideoCoursewareMakeItem::Untreated)
            ++untreated;
        else if (state & (VideoCoursewareMakeItem::MakeFailed | VideoCoursewareMakeItem::PublishFailed))
            ++failed;
        else
            ++success;
    }
    m_statusLabel->setText(tr("treated %1, success: %2, failed: %3; untreated: %4")
                               .arg(failed + success)
                               .arg(success)
                               .arg(failed)
                               .arg(untreated));
}

// Looks up the lessons that have an id but no tyvId, which make() would refuse. One such row is
// enough to start the task for the list.
void MakeVideoCoursewareWidget::updateCoursewares()
{
    bool needed = false;
    for (int row = 0; row < m_list.count() && !needed; ++row)
        needed = m_list.at(row)->lessonId > 0 && m_list.at(row)->tyvId.isEmpty();
    if (!needed)
        return;
    auto* task = new GetCoursewareInfoListTask(&m_list, this);
    connect(task, &ztcb::Task::finished, this, [this] {
        // Bounded by both counts, so the loop stays within the table as well as the list.
        for (int row = 0; row < m_list.count() && row < m_table->rowCount(); ++row)
            m_table->item(row, LessonNameColumn)->setText(m_list.at(row)->name);
        hideLoadingFrame();
        updateUiStatus(false);
    });
    connect(task, &ztcb::Task::failed, this, [this](int code, const QString& message) {
        // The rows stay in the table without their tyvId, and make() marks them with kNoContentId.
        qWarning() << "Failed to look up the coursewares of the list:" << code << message;
        hideLoadingFrame();
    });
    // Shown before the start: if the task ended inside start(), its handler would hide the frame
    // first and the frame would then stay up.
    showLoadingFrame();
    task->start();
}

// Creates the frame at its first use and keeps it for later ones. It is in no layout, so its
// geometry is set by hand here and in resizeEvent, and it is raised above its siblings.
void MakeVideoCoursewareWidget::showLoadingFrame()
{
    if (!m_loadingFrame)
        m_loadingFrame = new ztcb::LoadingFrame(this);
    m_loadingFrame->setGeometry(rect());
    m_loadingFrame->show();
    m_loadingFrame->raise();
}

void MakeVideoCoursewareWidget::hideLoadingFrame()
{
    if (m_loadingFrame)
        m_loadingFrame->hide();
}

void MakeVideoCoursewareWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_loadingFrame)
        m_loadingFrame->setGeometry(rect());
}

// Reads the check boxes afresh each time; they are the only record of the selection. A row without
// a check item counts as unchecked.
QSet<int> MakeVideoCoursewareWidget::checkedIndexes() const
{
    QSet<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const QTableWidgetItem* check = m_table->item(row, CheckColumn);
            check && check->checkState() == Qt::Checked)
            rows.insert(row);
    }
    return rows;
}

// One failed row among the given ones is enough.
bool MakeVideoCoursewareWidget::canMakeErrors(const QSet<int>& rows) const
{
    for (const int row : rows) {
        if (const VideoCoursewareMakeItem* item = m_list.at(row);
            item && item->state & VideoCoursewareMakeItem::MakeFailed)
            return true;
    }
    return false;
}

// One publishable row is enough: it needs a lesson on the platform and a finished package.
// publish() still passes on the other checked rows as well.
bool MakeVideoCoursewareWidget::canPublish(const QSet<int>& rows) const
{
    for (const int row : rows) {
        const VideoCoursewareMakeItem* item = m_list.at(row);
        if (item && item->lessonId != 0 && item->packState == VideoCoursewareMakeItem::Packaged)
            return true;
    }
    return false;
}

void MakeVideoCoursewareWidget::setAllChecked(bool checked)
{
    // Changing an item by code emits no cellClicked, so the buttons are refreshed once after the
    // loop instead of once a row.
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->item(row, CheckColumn)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    updateUiStatus(false);
}

// Changes only the look of the header box. With its signals on, setAllChecked would run and
// overwrite the rows' own checks.
void MakeVideoCoursewareWidget::showAllChecked(bool checked)
{
    const QSignalBlocker blocker(m_selectAll);
    m_selectAll->setChecked(checked);
}

// Fires for a click anywhere in the cell, even beside the box, so it reads the state instead of
// assuming a change.
void MakeVideoCoursewareWidget::onCellClicked(int row, int column)
{
    if (column != CheckColumn)
        return;
    // The header box is ticked only when every row is: with 4 of 5 checked it stays clear.
    if (m_table->item(row, CheckColumn)->checkState() == Qt::Checked)
        showAllChecked(checkedIndexes().size() == m_table->rowCount());
    else
        showAllChecked(false);
    updateUiStatus(false);
}

void MakeVideoCoursewareWidget::changeMedia(int row)
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Select media file"), {}, tr("Media (*.mp4)"));
    if (!file.isEmpty())
        setRowMedia(row, file);
}

// Gives the row another video. The earlier results belonged to the old file, so the states and
// both status cells start over, while the lesson id stays and the next making goes into the same
// lesson.
void MakeVideoCoursewareWidget::setRowMedia(int row, const QString& file)
{
    VideoCoursewareMakeItem* item = m_list.at(row);
    if (!item)
        return;
    item->mediaPath = file;
    item->state = VideoCoursewareMakeItem::Untreated;
    item->packState = VideoCoursewareMakeItem::NotPackaged;
    const QFileInfo info(file);
    // A new lesson will be created under the file's base name, so that name is shown already. An
    // existing lesson keeps its own.
    if (item->lessonId == 0)
        m_table->item(row, LessonNameColumn)->setText(info.completeBaseName());
    m_table->item(row, MediaColumn)->setText(info.fileName());
    resetRowStatus(row);
    updateUiStatus(false);
}

// Clears what the last run left in the two status cells. The text colour stays, but setStatusText
// sets it with every new text.
void MakeVideoCoursewareWidget::resetRowStatus(int row)
{
    for (const int column : {PackageColumn, PublishColumn}) {
        m_table->item(row, column)->setText({});
        m_table->item(row, column)->setToolTip({});
    }
    // Takes away the success label with its preview link, which lies over the item and would
    // outlast the cleared text.
    m_table->removeCellWidget(row, PublishColumn);
}

void MakeVideoCoursewareWidget::setStatusText(int row, int column, const QString& text, const QColor& color)
{
    QTableWidgetItem* item = m_table->item(row, column);
    item->setText(text);
    // The reasons are longer than their column.
    item->setToolTip(text);
    item->setForeground(color);
}
