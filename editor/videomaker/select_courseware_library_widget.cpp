/*
 * Lets the user search for a courseware library, choose one row or create a new library, and pass
 * the choice on. The page is disabled while a query task runs, and the task's result or failure
 * refills or empties the table and enables it again. The selected row is kept in m_selectedRow,
 * with -1 for none, and must agree with the table's selection, the checked radio button and the
 * Next button. Code that changes the rows therefore sets it as well.
 */
#include "editor/videomaker/select_courseware_library_widget.h"

#include "base/widgets/toast_label.h"
#include "editor/videomaker/create_courseware_library_dialog.h"
#include "editor/videomaker/maker_tables.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/empty_note.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFailureToastMs = 5000;
constexpr int kCheckColumnWidth = 80;
constexpr int kIdColumnWidth = 160;
constexpr QSize kCreateDialogSize(440, 320);

using maker_tables::centredItem;

} // namespace

// The note is a child of the table's viewport, so the table must exist before it.
SelectCoursewareLibraryWidget::SelectCoursewareLibraryWidget(QWidget* parent)
    : QFrame(parent)
    , m_keywordEdit(new LineEdit(this))
    , m_searchButton(new QPushButton(tr("Search"), this))
    , m_createLink(new QPushButton(tr("No library, create?"), this))
    , m_nextButton(new QPushButton(tr("Next"), this))
    , m_table(new QTableWidget(this))
    , m_radioGroup(new QButtonGroup(this))
    , m_emptyNote(new EmptyNote(m_table->viewport()))
{
    setupUi();
    m_emptyNote->say(tr("Search for a library by its name or id, or search with the box empty to list them all."));
}

QString SelectCoursewareLibraryWidget::emptyNote() const
{
    // Asks for visibility relative to the table, so the answer does not depend on whether the page
    // itself is on screen.
    return m_emptyNote->isVisibleTo(m_table) ? m_emptyNote->text() : QString();
}

void SelectCoursewareLibraryWidget::setupUi()
{
    auto* title = new QLabel(tr("Step1: select a courseware library"), this);
    title->setObjectName(QStringLiteral("title"));

    m_keywordEdit->setObjectName(QStringLiteral("keyword"));
    m_keywordEdit->setPlaceholderText(tr("Input library name or id"));
    m_searchButton->setObjectName(QStringLiteral("button"));
    m_searchButton->setFlat(true);
    m_createLink->setObjectName(QStringLiteral("link"));
    m_createLink->setFlat(true);
    m_nextButton->setObjectName(QStringLiteral("button"));
    m_nextButton->setFlat(true);
    m_nextButton->setEnabled(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(10);
    searchRow->addWidget(m_keywordEdit, 1);
    searchRow->addWidget(m_searchButton);
    searchRow->addWidget(m_createLink);

    setupTable();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 20, 20);
    layout->setSpacing(15);
    layout->addWidget(title);
    layout->addLayout(searchRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_nextButton, 0, Qt::AlignRight);

    // Enter in the keyword box and the Search button run the same search.
    connect(m_keywordEdit, &QLineEdit::returnPressed, this, &SelectCoursewareLibraryWidget::search);
    connect(m_searchButton, &QPushButton::clicked, this, &SelectCoursewareLibraryWidget::search);
    connect(m_createLink, &QPushButton::clicked, this, &SelectCoursewareLibraryWidget::createLibrary);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &SelectCoursewareLibraryWidget::onSelectionChanged);
    connect(m_nextButton, &QPushButton::clicked, this, &SelectCoursewareLibraryWidget::onNext);
}

void SelectCoursewareLibraryWidget::setupTable()
{
    maker_tables::setUp(*m_table, {tr("Check"), tr("Id"), tr("Name")}, {kCheckColumnWidth, kIdColumnWidth},
                        QAbstractItemView::SingleSelection);
    // Each radio button sits in a cell widget of its own, and buttons with different parents do
    // not exclude each other by themselves. The group makes them exclusive across rows.
    m_radioGroup->setExclusive(true);
}

// Brings the page back to its state before any search. The selected row is reset before
// updateUiStatus(), which reads it to decide on the Next button.
void SelectCoursewareLibraryWidget::clearContent()
{
    m_keywordEdit->clear();
    m_table->setRowCount(0);
    m_selectedRow = -1;
    m_emptyNote->say(tr("Search for a library by its name or id, or search with the box empty to list them all."));
    updateUiStatus(false);
}

// Next needs both an idle page and a chosen row, so the end of a search does not enable it when
// nothing was found.
void SelectCoursewareLibraryWidget::updateUiStatus(bool busy)
{
    for (QWidget* control : {static_cast<QWidget*>(m_keywordEdit), static_cast<QWidget*>(m_searchButton),
                             static_cast<QWidget*>(m_createLink), static_cast<QWidget*>(m_table)})
        control->setEnabled(!busy);
    m_nextButton->setEnabled(!busy && m_selectedRow != -1);
}

void SelectCoursewareLibraryWidget::search()
{
    // An empty keyword is not refused: the task sends it as a name search.
    const QString keyword = m_keywordEdit->text().trimmed();
    updateUiStatus(true);
    m_nextButton->setEnabled(false);
    auto* task = new QueryCoursewareLibraryTask(keyword, this);
    // Both outcomes are connected before the start, and each of them ends the busy state.
    connect(task, &QueryCoursewareLibraryTask::queryFinished, this, &SelectCoursewareLibraryWidget::onQueryFinished);
    connect(task, &ztcb::Task::failed, this, &SelectCoursewareLibraryWidget::onQueryFailed);
    task->start();
}

// Rows from the given one on move down, so a caller that inserts above existing rows must set
// m_selectedRow anew. The check column gets a widget and no item; the id and name columns get
// items, which onSelectionChanged() and onNext() read.
void SelectCoursewareLibraryWidget::insertLibrary(int row, const CoursewareLibraryQueryInfo& library, bool checked)
{
    m_table->insertRow(row);
    // The cell lets clicks through, so that a click on it selects the row.
    auto* cell = new QWidget(m_table);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* radio = new QRadioButton(cell);
    radio->setChecked(checked);
    layout->addWidget(radio, 0, Qt::AlignCenter);
    m_radioGroup->addButton(radio);
    m_table->setCellWidget(row, CheckColumn, cell);
    m_table->setItem(row, IdColumn, centredItem(QString::number(library.libraryId)));
    m_table->setItem(row, NameColumn, centredItem(library.libraryName));
}

// Replaces the old rows and chooses the first library found, so that Next can be used at once.
void SelectCoursewareLibraryWidget::onQueryFinished(const QList<CoursewareLibraryQueryInfo>& libraries)
{
    m_table->setRowCount(0);
    m_selectedRow = -1;
    for (int row = 0; row < libraries.size(); ++row)
        insertLibrary(row, libraries[row], row == 0);
    if (!libraries.isEmpty()) {
        // Set before the row is selected, so onSelectionChanged() finds the row unchanged and
        // returns. The radio button is already checked, and updateUiStatus() below enables Next.
        m_selectedRow = 0;
        m_table->selectRow(0);
    }
    m_emptyNote->say(libraries.isEmpty() ? tr("No library has this name or id. Search for another, or create one.")
                                         : QString());
    updateUiStatus(false);
}

// Empties the table, so that results of an earlier search do not pass for those of the failed one.
void SelectCoursewareLibraryWidget::onQueryFailed()
{
    ztcb::ToastLabel::showMessage(tr("Failed to search libraries"), this, kFailureToastMs);
    m_table->setRowCount(0);
    m_selectedRow = -1;
    m_emptyNote->say(tr("The libraries could not be listed. Search again in a moment."));
    updateUiStatus(false);
}

// Follows the table's selection: a new row checks its radio button and enables Next, and an empty
// selection disables it.
void SelectCoursewareLibraryWidget::onSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (selected.isEmpty()) {
        m_selectedRow = -1;
        m_nextButton->setEnabled(false);
        return;
    }
    // The selected items all belong to one row, since the table selects single whole rows, so the
    // first one is enough.
    const int row = selected.first()->row();
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    if (QWidget* cell = m_table->cellWidget(row, CheckColumn)) {
        if (auto* radio = cell->findChild<QRadioButton*>())
            radio->setChecked(true);
    }
    m_nextButton->setEnabled(true);
}

void SelectCoursewareLibraryWidget::onNext()
{
    // Covers both -1 and an index beyond the rows, for which item() would return null.
    if (m_selectedRow < 0 || m_selectedRow >= m_table->rowCount())
        return;
    // The id is read back from the cell's text, which insertLibrary() wrote as a plain decimal
    // number: 42 is shown as "42" and read as 42 again. A change to how the id is displayed would
    // have to keep this working.
    emit nextRequested(m_table->item(m_selectedRow, IdColumn)->text().toInt(nullptr, 10),
                       m_table->item(m_selectedRow, NameColumn)->text());
}

// Runs the dialog modally and, once it is accepted, puts the new library at the top of the list as
// the chosen one. The other rows stay.
void SelectCoursewareLibraryWidget::createLibrary()
{
    auto* dialog = new CreateCoursewareLibraryDialog(this);
    dialog->resize(kCreateDialogSize);
    if (dialog->exec() == QDialog::Accepted) {
        // The old index is stale once a row goes in above it. If row 0 was chosen, that library
        // moves to row 1, and the reset makes onSelectionChanged() take the new row 0 as a fresh
        // choice instead of an unchanged one.
        m_selectedRow = -1;
        insertLibrary(0, {dialog->libraryId(), dialog->libraryName()}, true);
        m_table->selectRow(0);
    }
    // Deleted only here, after its id and name have been read.
    delete dialog;
}
