/*
 * Shows the courseware library in a dialog and turns a page's request to open a courseware into an
 * accepted dialog. The request arrives as a signal of the list view; its handler stores the
 * lesson's address in the global settings, keeps the pair of addresses in a static record and
 * accepts, so both can still be read once the dialog is gone. The library's address is looked up
 * afresh at construction and after an environment switch.
 */
#include "editor/web/courseware_manager_dialog.h"

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/courseware_list_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QUrl libraryPage()
{
    const int environment = UserSettings::instance()->managerEnvironment;
    return QUrl(GlobalSettings::instance()->environments.at(static_cast<size_t>(environment)).coursewareLibraryPageUrl);
}

} // namespace

CoursewareManagerDialog::CoursewareManagerDialog(bool keepTabs, QWidget* parent)
    : ztcb::Dialog(parent, Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_listView(new CoursewareListView(libraryPage(), keepTabs, clientFrame()))
{
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listView);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    auto* close = new QPushButton(tr("Close"), clientFrame());
    close->setObjectName("normal");
    close->setDefault(false);
    close->setAutoDefault(false);
    close->setFlat(true);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The page keeps the keys that reach it, so Escape would close the window only while the Close button had them.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
    adjustSize();

    connect(m_listView, &CoursewareListView::openCoursewareRequested, this,
            [this](const QUrl& lessonUrl, const QUrl& coursewareUrl) {
                // Both places are written before accept(), because code that runs on acceptance
                // may already read them.
                GlobalSettings::instance()->publishUrl = lessonUrl.toString();
                s_lastRequest = {coursewareUrl, lessonUrl};
                accept();
            });
}

QUrl CoursewareManagerDialog::lessonPageOf(const QUrl& editorUrl)
{
    // The && binds tighter than the conditional, so the lesson page is returned only for a
    // non-empty address that equals the recorded one.
    return !editorUrl.isEmpty() && editorUrl == s_lastRequest.editorUrl ? s_lastRequest.lessonPage : QUrl();
}

void CoursewareManagerDialog::switchEnvironment()
{
    int& environment = UserSettings::instance()->managerEnvironment;
    // The reference writes straight into the user settings, so libraryPage() below already sees
    // the new index. The remainder closes the ring: with three environments, 2 is followed by 0.
    environment = (environment + 1) % ztcb::Deployment::kEnvironmentCount;
    m_listView->load(libraryPage());
}

void CoursewareManagerDialog::keyPressEvent(QKeyEvent* event)
{
    constexpr Qt::KeyboardModifiers kSwitch = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((event->modifiers() & kSwitch) == kSwitch && event->key() == Qt::Key_Greater) {
        switchEnvironment();
        event->accept();
        return;
    }
    ztcb::Dialog::keyPressEvent(event);
}
