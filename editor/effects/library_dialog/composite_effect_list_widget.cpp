/*
 * Lists one folder's composite effects and changes the folder's model directly. There is no map
 * between the two: row n of the list stands for effect n of the folder, so each command must
 * change both sides alike. setCurrentDir() fills the rows, and a change of current row leaves as
 * currentEffectChanged, with null when no effect is chosen. Edits go through create(), rename(),
 * del() and publish(), which check the folder first and mark the library modified once something
 * has changed.
 */
#include "editor/effects/library_dialog/composite_effect_list_widget.h"

#include "base/widgets/messagebox.h"
#include "editor/effects/library/effect_library.h"
#include "editor/packaging/library/library_naming.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/empty_note.h"
#include "model/effects/composite_effect.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"

#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int kMaxNameLength = 32;
constexpr QSize kEditorSize(161, 23);
constexpr int kEditorLeft = 2;
constexpr int kEditorHeightInRow = 22;

ztc::EffectDir* publishedDir()
{
    EffectLibrary* library = EffectLibrary::instance();
    return library ? library->value()->GetPublishedDir() : nullptr;
}

void markLibraryModified()
{
    if (EffectLibrary* library = EffectLibrary::instance())
        library->modified = true;
}

} // namespace

CompositeEffectListWidget::CompositeEffectListWidget(QWidget* parent)
    : QFrame(parent)
    , m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("effect_list"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListWidget::currentRowChanged, this, &CompositeEffectListWidget::onCurrentChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CompositeEffectListWidget::showContextMenu);
    m_emptyNote = new EmptyNote(m_list->viewport());
    updateEmptyNote();
}

// An open name editor holds a callback that uses m_dir and m_list, so it is closed while both
// still exist.
CompositeEffectListWidget::~CompositeEffectListWidget()
{
    library_naming::closeEditors(m_list);
}

bool CompositeEffectListWidget::isEditable() const
{
    // The null test is needed because a null m_dir would also differ from an existing Published
    // folder.
    return m_dir && m_dir != publishedDir();
}

void CompositeEffectListWidget::setCurrentDir(ztc::EffectDir* dir)
{
    if (dir == m_dir)
        return;
    // The editor remembers a row number, which would mean another effect once the new folder's
    // rows are in.
    library_naming::closeEditors(m_list);
    // m_dir must still be the old folder here. Clearing drops the current row, and
    // onCurrentChanged(-1) then passes null on; with m_dir already null it would return early and
    // listeners would keep the old effect.
    m_list->clear();
    m_dir = dir;
    if (dir) {
        for (const ztc::CompositeEffect* effect : dir->GetEffects())
            m_list->addItem(QString::fromStdString(effect->name));
    }
    updateEmptyNote();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void CompositeEffectListWidget::updateEmptyNote()
{
    QString text;
    // This case comes first because without a library publishedDir() is null as well and would
    // equal a null m_dir.
    if (!m_dir)
        text = tr("Choose a folder to see its effects.");
    else if (m_list->count() > 0)
        text.clear();
    else if (m_dir == publishedDir())
        text = tr("No effect is published yet. Right-click an effect in another folder and choose Publish.");
    else
        text = tr("This folder has no effects yet. Right-click here and choose New Effect.");
    m_emptyNote->say(text);
}

void CompositeEffectListWidget::onCurrentChanged(int row)
{
    if (!m_dir)
        return;
    // Row -1, which Qt reports when no row is current, becomes a null effect. With three effects,
    // rows 0 to 2 give an effect.
    emit currentEffectChanged(row >= 0 && row < m_dir->GetEffectCount() ? m_dir->GetEffectAt(row) : nullptr);
}

void CompositeEffectListWidget::create()
{
    if (!isEditable())
        return;
    ztc::EffectDir* dir = m_dir;
    const QString name = library_naming::freeName(
        tr("CompositeEffect"), [dir](const std::string& taken) { return dir->ContainsEffect(taken); });
    auto effect = std::make_unique<ztc::CompositeEffect>(ztc::Effect::GenNewId());
    effect->name = name.toStdString();
    // The model grows before the list, so that the row made current below already has its effect.
    // With two effects present, the new one is expected at index 2, and count() - 1 selects row 2.
    dir->AddEffect(std::move(effect));
    m_list->addItem(name);
    updateEmptyNote();
    markLibraryModified();
    m_list->setCurrentRow(m_list->count() - 1);
}

void CompositeEffectListWidget::rename()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!isEditable() || !item)
        return;
    const QRect row = m_list->visualItemRect(item);
    // The editor is centred by its height in the row: in a row 30 high it starts (30 - 22) / 2 = 4
    // below the top. The callback keeps the row number, not the item, and looks both item and
    // effect up again when the text arrives.
    auto* edit = library_naming::editName(
        m_list->viewport(),
        QRect(QPoint(row.left() + kEditorLeft, row.top() + (row.height() - kEditorHeightInRow) / 2), kEditorSize),
        item->text(), kMaxNameLength, [this, row = m_list->row(item)](const QString& text) {
            if (!m_dir)
                return true;
            QListWidgetItem* edited = m_list->item(row);
            // A taken name, the unchanged one too, is refused without a word.
            if (edited && !text.isEmpty() && !m_dir->ContainsEffect(text.toStdString())
                && row < m_dir->GetEffectCount()) {
                edited->setText(text);
                m_dir->GetEffectAt(row)->name = text.toStdString();
                markLibraryModified();
            }
            return true;
        });
    edit->selectAll();
}

void CompositeEffectListWidget::del()
{
    const int row = m_list->currentRow();
    if (!isEditable() || row < 0)
        return;
    library_naming::closeEditors(m_list);
    // The row below takes over, or the one above when the last goes. Of rows 0 to 2, deleting 1
    // chooses 2, and deleting 2 chooses 1; deleting a sole row gives -1, which announces null.
    const int next = row + 1 < m_list->count() ? row + 1 : row - 1;
    // What stays in view is announced first, so that nothing shows the effect about to go.
    m_list->setCurrentRow(next);
    // Removal waits until the new current row is announced, because next counts rows as they stood
    // before it.
    m_dir->RemoveEffectAt(row);
    delete m_list->takeItem(row);
    updateEmptyNote();
    markLibraryModified();
}

void CompositeEffectListWidget::publish()
{
    ztc::EffectDir* published = publishedDir();
    const int row = m_list->currentRow();
    if (!published || m_dir == published || !m_dir || row < 0 || row >= m_dir->GetEffectCount())
        return;
    const ztc::CompositeEffect* effect = m_dir->GetEffectAt(row);
    if (!effect->IsValid()) {
        ztcb::Messagebox::warning(this, tr("Effect library"), tr("Invalid effect"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Published gets a copy of its own, so later edits here do not reach it. Clone() returns the
    // base type, hence the cast back; release() hands ownership straight to the new pointer.
    std::unique_ptr<ztc::Effect> copy = effect->Clone();
    published->AddEffect(std::unique_ptr<ztc::CompositeEffect>(static_cast<ztc::CompositeEffect*>(copy.release())));
    markLibraryModified();
}

void CompositeEffectListWidget::showContextMenu()
{
    if (!isEditable())
        return;
    QListWidgetItem* item = m_list->itemAt(m_list->viewport()->mapFromGlobal(QCursor::pos()));
    // The commands act on the current row, so the row under the cursor is made current first. On
    // empty space the item is null, which leaves no row current and enables only New.
    m_list->setCurrentItem(item);
    QMenu menu(this);
    menu.addAction(tr("New"), this, &CompositeEffectListWidget::create)->setEnabled(!item);
    menu.addAction(tr("Rename"), this, &CompositeEffectListWidget::rename)->setEnabled(item != nullptr);
    menu.addAction(tr("Del"), this, &CompositeEffectListWidget::del)->setEnabled(item != nullptr);
    menu.addSeparator();
    menu.addAction(tr("Publish"), this, &CompositeEffectListWidget::publish)->setEnabled(item != nullptr);
    menu.exec(QCursor::pos());
}
