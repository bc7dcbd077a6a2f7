/*
 * Lists the versions that the platform holds of a courseware and lets the user rename, view or
 * restore one. The constructor builds the table and requests the list; rows appear only once the
 * answer arrives, and a failed request shows a label over the empty table. Each name cell carries
 * the bare tag, the history flag and the version number in item roles, and the actions read them
 * from there rather than from the shown text. Viewing starts another process of the program, while
 * restoring closes the dialog and emits a signal.
 */
#include "editor/packaging/dialogs/courseware_versions_dialog.h"

#include "base/widgets/messagebox.h"
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/table_row_hover_delegate.h"
#include "webapi/editor/courseware_version_info.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QUrlQuery>

namespace {

enum Column { NameColumn = 0, TypeColumn = 1, UserColumn = 2, DateColumn = 3, ColumnCount = 4 };
// Widths of the first three columns, in the order of Column. They take 435 of the table's 600
// pixels, and the stretched date column gets what is left.
constexpr int kColumnWidths[] = {210, 100, 125};
/// Room for the fixed columns, the date and about ten rows.
constexpr QSize kTableSize(600, 320);
/// All versions, as far as the platform is concerned.
constexpr int kAllVersions = 999999;

// The indent belongs to the shown text only; a name read back from a cell's text would carry it
// along, which is why the bare tag is kept in TagRole.
QString indented(const QString& text)
{
    return QLatin1String(CoursewareVersionsDialog::kVersionNameIndent) + text;
}

/// When a version was saved, in the time of this computer; the platform writes its own zone into the text.
QDateTime savedAt(const QString& isoDate)
{
    return QDateTime::fromString(isoDate, Qt::ISODate).toLocalTime();
}

QString shownDate(const QDateTime& date)
{
    // Pads to two digits: 5 March 2024, 9:07 is shown as "2024-03-05 09:07".
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.date().year())
        .arg(twoDigits(date.date().month()), twoDigits(date.date().day()), twoDigits(date.time().hour()),
             twoDigits(date.time().minute()));
}

QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return, as pressed at
    // the end of a tag edit, could then click one of them.
    button->setDefault(false);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The courseware must not be null here, since its id is read for the request; the later handlers
// test m_courseware before they use it.
CoursewareVersionsDialog::CoursewareVersionsDialog(const Courseware* courseware, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_courseware(courseware)
    , m_table(new QTableWidget(0, ColumnCount, clientFrame()))
{
    setWindowTitle(tr("Backup & Restore Online"));

    m_table->setHorizontalHeaderLabels({tr("Name"), tr("Type"), tr("User"), tr("Date")});
    m_table->setShowGrid(false);
    m_table->setFixedSize(kTableSize);
    QHeaderView* header = m_table->horizontalHeader();
    header->setObjectName("horizontal");
    // A style sheet rule that selects by object name is matched when the widget is polished, so
    // the header is polished again after its name is set.
    header->style()->unpolish(header);
    header->style()->polish(header);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Stops after the third column; the last one is sized by the stretch set below.
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        header->resizeSection(column, kColumnWidths[column]);
    header->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItemDelegate(new TableRowHoverDelegate(m_table, m_table));
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &CoursewareVersionsDialog::onDoubleClicked);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(m_table, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    QPushButton* view = makeButton(tr("View"), "view", clientFrame());
    QPushButton* restore = makeButton(tr("Restore"), "button", clientFrame());
    QPushButton* cancel = makeButton(tr("Cancel"), "button", clientFrame());
    buttons->addWidget(view);
    buttons->addWidget(restore);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    Transport::singleton->getCoursewareVersions(courseware->id(), {}, kAllVersions,
                                                {this, &CoursewareVersionsDialog::onGetVersionsCourseware});
    connect(view, &QPushButton::clicked, this, &CoursewareVersionsDialog::viewCourseware);
    connect(restore, &QPushButton::clicked, this, &CoursewareVersionsDialog::restoreCourseware);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    adjustSize();
}

void CoursewareVersionsDialog::onGetVersionsCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // The table stays without rows in this case, so View and Restore find no current item and do
    // nothing.
    if (response.status != 0 || !m_courseware) {
        showNoVersions();
        return;
    }
    for (const CoursewareVersionInfo& entry : CoursewareVersionInfo::listFromJson(response.data)) {
        // Skipped entries make row numbers differ from positions in the platform's list, so a
        // version is identified by VersionRole and not by its row.
        if (entry.editorUser.isEmpty())
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        // An untagged version goes by the courseware's name. TagRole gets that name too, so an
        // edit starts from it, and leaving it unchanged sends no tag.
        const QString name = entry.versionTag.isEmpty() ? m_courseware->name() : entry.versionTag;
        auto* nameItem = new QTableWidgetItem(indented(name));
        nameItem->setData(TagRole, name);
        nameItem->setData(HistoryRole, entry.isHistoryVersion);
        nameItem->setData(VersionRole, entry.version);
        m_table->setItem(row, NameColumn, nameItem);
        // Any save mode other than "auto" is shown as a manual one.
        const bool automatic = entry.saveMode == QLatin1String("auto");
        m_table->setItem(
            row, TypeColumn,
            new QTableWidgetItem(indented(automatic ? tr("Automatic Backup") : tr("Manual Preservation"))));
        m_table->setItem(row, UserColumn, new QTableWidgetItem(indented(entry.editorUserName)));
        const QDateTime saved = savedAt(entry.updateAt);
        auto* dateItem = new QTableWidgetItem(indented(shownDate(saved)));
        dateItem->setData(VersionRole, entry.version);
        // The column reads to the minute; two saves of one minute differ in the seconds that the tip names.
        dateItem->setToolTip(saved.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        m_table->setItem(row, DateColumn, dateItem);
    }
    // Gives the buttons a row to act on from the start; with no rows this selects nothing.
    m_table->selectRow(0);
}

void CoursewareVersionsDialog::showNoVersions()
{
    // The label is in no layout, so it is sized and centred by hand, then raised above the table
    // that fills the same area.
    auto* label = new QLabel(tr("Can't get version list."), clientFrame());
    label->setObjectName("no_versions");
    label->setAlignment(Qt::AlignCenter);
    label->resize(label->sizeHint());
    QRect area = label->rect();
    area.moveCenter(clientFrame()->contentsRect().center());
    label->move(area.topLeft());
    label->raise();
    label->show();
}

void CoursewareVersionsDialog::onDoubleClicked(QTableWidgetItem* item)
{
    // The table's own edit triggers are off, so this is the way into editing, and it is open to
    // the name column alone.
    if (!item || item->column() != NameColumn)
        return;
    const QString previous = item->data(TagRole).toString();
    // visualItemRect() measures from the viewport, which begins below the header. With a header 30
    // pixels high, the first row's top moves from 0 to 30, and the editor starts 5 below that, at
    // 35.
    const QRect cell = m_table->visualItemRect(item).translated(0, m_table->horizontalHeader()->height());
    LineEdit* editor = in_place_edit::start(
        m_table, QRect(QPoint(cell.left() + 12, cell.top() + 5), QPoint(cell.right() + 20, cell.bottom())), previous,
        QStringLiteral("tag_edit"), kMaxTagLength,
        [this, item, previous](const QString& tag) { onTagEdited(item, previous, tag); });
    editor->selectAll();
}

void CoursewareVersionsDialog::onTagEdited(QTableWidgetItem* item, const QString& previous, const QString& tag)
{
    // The new tag is shown before the platform has answered; setVersionTag() puts the previous one
    // back on a refusal.
    showTag(item, tag);
    if (tag != previous)
        setVersionTag(item, previous, tag);
}

void CoursewareVersionsDialog::setVersionTag(QTableWidgetItem* item, const QString& previous, const QString& tag)
{
    if (!m_courseware)
        return;
    const int version = item->data(VersionRole).toInt();
    const bool history = item->data(HistoryRole).toBool();
    const int row = item->row();
    // The answer arrives later, so the callback keeps the row and the version instead of the item.
    // It looks the cell up again and changes it only if the version still matches: if "A" was
    // renamed to "B" and the status is not 0, the cell reads "A" again.
    Transport::singleton->setCoursewareTag(
        m_courseware->id(), version, history, tag,
        {this, [this, row, version, previous](const ztcb::Request&, const ztcb::Response& response) {
             if (response.status != 0)
                 qWarning() << "the platform refused the tag:" << response.status;
             QTableWidgetItem* cell = m_table->item(row, NameColumn);
             // A refused tag is not kept, so the cell shows what the platform still has.
             if (response.status != 0 && cell && cell->data(VersionRole).toInt() == version)
                 showTag(cell, previous);
         }});
}

// Text and TagRole change together, because the next edit starts from the role and compares the
// new tag with it.
void CoursewareVersionsDialog::showTag(QTableWidgetItem* item, const QString& tag)
{
    item->setText(indented(tag));
    item->setData(TagRole, tag);
}

// Gives the name cell whichever column is current, as that cell holds the roles; null when no row
// is current.
QTableWidgetItem* CoursewareVersionsDialog::currentNameItem() const
{
    const int row = m_table->currentRow();
    return row < 0 ? nullptr : m_table->item(row, NameColumn);
}

void CoursewareVersionsDialog::viewCourseware()
{
    QTableWidgetItem* item = currentNameItem();
    if (!item || !m_courseware)
        return;
    const UserSettings& settings = *UserSettings::instance();
    QUrlQuery query;
    const auto add = [&](const char* key, const QString& value) {
        // Encoding each value first keeps its separators from splitting the query: "a&b" becomes
        // "a%26b". The result is plain ASCII, so fromLatin1() loses nothing.
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("coursewareID", m_courseware->id());
    add("tenantId", settings.tenantId);
    add("userSign", settings.userSign(m_courseware->id()));
    add("env", QString::number(static_cast<int>(GlobalSettings::instance()->environment)));
    add("version", QString::number(item->data(VersionRole).toInt()));
    add("preview", "true");
    const QString url = "editorapp://activate?" + query.toString(QUrl::FullyEncoded);
    // The detached process outlives this one, and the dialog stays open, so several versions can
    // be viewed side by side.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {url}, QCoreApplication::applicationDirPath());
}

void CoursewareVersionsDialog::restoreCourseware()
{
    QTableWidgetItem* item = currentNameItem();
    if (!item)
        return;
    if (ztcb::Messagebox::warning(this, tr("Restore Courseware"), tr("Are you sure to restore this version?"),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;
    // The version is read while the row is at hand, and the signal goes out after close(), so that
    // receivers connected directly run with the dialog already hidden. The restoring itself is
    // left to them.
    const int version = item->data(VersionRole).toInt();
    close();
    emit restoreCoursewareFromVersion(version);
}
