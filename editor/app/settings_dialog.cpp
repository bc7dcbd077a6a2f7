/*
 * Shows and changes the cache folder, and sizes and deletes unused resource files on worker
 * threads. A sizing fills m_cleanable and the clean button's text; a cleaning takes that list,
 * filters it again and deletes the files, and its end starts a new sizing. m_sizing and m_remover
 * keep the two from overlapping and are touched on the GUI thread only. Worker threads have no
 * parent, delete themselves, and are also listed so that the end of the application can wait for
 * them. A newly chosen folder stays in m_chosenDir until it is confirmed.
 */
#include "editor/app/settings_dialog.h"

#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/app/remove_files_thread.h"
#include "editor/document/courseware/unused_resources.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/files.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// 1024 times 1024, so the sizes shown are in binary units.
constexpr double kBytesPerMegabyte = 1048576.0;
constexpr double kMegabytesPerGigabyte = 1024.0;
// A folder is cut in its middle, so that both its root and the name that ends it stay.
constexpr int kLocationTextWidth = 190;
constexpr int kCompleteToastMs = 2000;

QPushButton* flatButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    return button;
}

/// The dialogs' threads that may outlive them: the sizings and the cleanings, which delete themselves once they have
/// finished. Qt's own objects, which their reads of the files use, go with the program's static objects, so the
/// application waits for these as it ends.
QList<QPointer<QThread>>& outliving()
{
    static QList<QPointer<QThread>> threads;
    return threads;
}

void endOutliving()
{
    // Taking the list out first leaves it empty, so the loop walks a copy that nothing else can
    // change.
    for (const QPointer<QThread>& thread : std::exchange(outliving(), {})) {
        if (!thread)
            continue;
        // A thread that still runs is waited for, not stopped, since destroying a running QThread
        // is fatal. It is then deleted here, because no event loop is left to carry out its
        // deleteLater().
        thread->wait();
        delete thread.data();
    }
}

/// GUI thread, before the thread starts.
void endWithTheApplication(QThread* thread)
{
    // Threads that have deleted themselves leave null pointers, which are dropped here so the list
    // does not grow with each sizing. If it has emptied meanwhile, the routine is added again, and
    // whichever runs second finds nothing to do.
    outliving().removeAll(nullptr);
    // The routine runs once, as the application ends, and then is gone.
    if (outliving().isEmpty())
        qAddPostRoutine(&endOutliving);
    outliving().append(thread);
}

} // namespace

SettingsDialog::SettingsDialog(const Courseware* courseware, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_courseware(courseware)
    , m_chosenDir(UserSettings::instance()->newCacheDir())
{
    setWindowTitle(tr("Data Chache"));
    QFrame* client = clientFrame();

    auto* locationRow = new QHBoxLayout;
    locationRow->setContentsMargins(0, 0, 0, 0);
    locationRow->setSpacing(4);
    auto* locationLabel = new QLabel(tr("cache location"), client);
    locationLabel->setObjectName(QStringLiteral("cache_location_label"));
    m_locationButton = flatButton(tr("cache location"), QStringLiteral("cache_location_btn"), client);
    QPushButton* chooseButton = flatButton(QStringLiteral("..."), QStringLiteral("cache_location_setting_btn"), client);
    // Has no text until a sizing has ended and set it.
    m_cleanButton = flatButton(QString(), QStringLiteral("clean_cache_btn"), client);
    for (QPushButton* button : {m_locationButton, chooseButton, m_cleanButton})
        button->setCursor(Qt::PointingHandCursor);
    locationRow->addWidget(locationLabel);
    locationRow->addWidget(m_locationButton);
    locationRow->addWidget(chooseButton);
    locationRow->addWidget(m_cleanButton);
    locationRow->addStretch();

    auto* memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(68, 0, 0, 0);
    memoRow->setSpacing(0);
    auto* memoImage = new QFrame(client);
    memoImage->setObjectName(QStringLiteral("memo_img"));
    auto* memo = new QLabel(tr("After the cache location is modified, the data from the original cache location is "
                               "not processed, and the new cache location will take effect the next time the editor "
                               "is started."),
                            client);
    memo->setObjectName(QStringLiteral("memo_label"));
    memo->setWordWrap(true);
    // Disabled only for the greyed look; a label takes no input here.
    memo->setEnabled(false);
    memoRow->addWidget(memoImage, 0, Qt::AlignLeft | Qt::AlignTop);
    memoRow->addWidget(memo, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    QPushButton* confirm = flatButton(tr("confirm"), QStringLiteral("normal"), client);
    confirm->setDefault(true);
    QPushButton* cancel = flatButton(tr("cancel"), QStringLiteral("normal"), client);
    buttonRow->addStretch();
    buttonRow->addWidget(confirm);
    buttonRow->addWidget(cancel);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 24, 0, 0);
    layout->addLayout(locationRow);
    layout->addLayout(memoRow);
    layout->addStretch();
    layout->addLayout(buttonRow);

    updateCurrentDir();
    updateCacheSize();
    connect(confirm, &QPushButton::clicked, this, &SettingsDialog::onConfirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chooseButton, &QPushButton::clicked, this, &SettingsDialog::onCacheLocationSetting);
    connect(m_locationButton, &QPushButton::clicked, this, &SettingsDialog::openDir);
    connect(m_cleanButton, &QPushButton::clicked, this, &SettingsDialog::onClean);
}

SettingsDialog::~SettingsDialog() = default;

// Megabytes are rounded up, so even 1 byte shows as 1M and only an empty result as 0M. From 1024
// megabytes on, gigabytes are cut to two decimals: 2047 megabytes are 1.999 gigabytes and show as
// 1.99G. The unit is chosen before rounding, so 1023.5 megabytes show as 1024M.
QString SettingsDialog::cleanText(double bytes)
{
    const double megabytes = bytes / kBytesPerMegabyte;
    if (megabytes >= kMegabytesPerGigabyte) {
        const double gigabytes = std::trunc(megabytes / kMegabytesPerGigabyte * 100.0) / 100.0;
        return tr("%1 %2G").arg(tr("clean cache")).arg(gigabytes);
    }
    return tr("%1 %2M").arg(tr("clean cache")).arg(std::ceil(megabytes));
}

std::optional<QDir> SettingsDialog::resourceFolder() const
{
    // cd() moves into the folder only if it exists, so success also proves that there is something
    // to list.
    QDir folder = GlobalSettings::cacheDir();
    if (!m_courseware || !folder.cd(QStringLiteral("res")))
        return std::nullopt;
    return folder;
}

QString SettingsDialog::shownFolder(const QString& folder)
{
    const QString home = QDir::homePath();
    // The slash is part of the test so that a sibling with a longer name does not match: with the
    // home folder /home/u, /home/u/cache becomes ~/cache, but /home/u2/cache stays whole. The home
    // folder itself also stays as it is.
    if (folder.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

void SettingsDialog::updateCurrentDir()
{
    m_locationButton->setText(
        m_locationButton->fontMetrics().elidedText(shownFolder(m_chosenDir), Qt::ElideMiddle, kLocationTextWidth));
    // The button may show a shortened path, so the tooltip carries the full one.
    m_locationButton->setToolTip(m_chosenDir);
}

// Collects what the thread needs on the GUI thread, runs the slow part on a worker and takes the
// result back through the finished signal. Without a courseware or a resource folder it changes
// nothing.
void SettingsDialog::updateCacheSize()
{
    const std::optional<QDir> folder = resourceFolder();
    if (!folder)
        return;
    // A cache of many files takes a while to list and size, so a thread of its own does it.
    auto sizing = std::make_shared<Sizing>();
    sizing->folder = *folder;
    // The used ids are gathered here so that the worker never touches the courseware, which
    // belongs to the GUI thread and may change or go while the files are listed.
    sizing->used = courseware_util::usedResourceIds(*m_courseware);
    QThread* sizer = QThread::create([sizing]() mutable {
        QStringList files = courseware_util::enumUnusedResourceFiles(sizing->used, sizing->folder);
        // Listing and sizing are done outside the lock, which is held only to hand over the
        // result.
        const double bytes = util::calculateFilesSize(files);
        {
            const std::lock_guard lock(sizing->found);
            sizing->files = std::move(files);
            sizing->bytes = bytes;
        }
        // Drops the thread's share of the sizing before it finishes; the share in the connection
        // below keeps the result alive for the dialog.
        sizing.reset();
    });
    // Each sizing takes a new number, and the handler compares it with the latest, so a result
    // from an earlier run cannot replace a newer one.
    const int run = ++m_sizingRun;
    m_sizing = true;
    m_cleanButton->setEnabled(false);
    // With the dialog as context, the handler runs on the GUI thread and is dropped if the dialog
    // has gone, so capturing it is sound even though the thread may live longer.
    connect(sizer, &QThread::finished, this, [this, run, sizing] {
        if (run != m_sizingRun)
            return;
        const std::lock_guard lock(sizing->found);
        m_sizing = false;
        m_cleanable = sizing->files;
        const QString text = cleanText(sizing->bytes);
        m_cleanButton->setText(text);
        m_cleanButton->setToolTip(text);
        // With nothing to clean, the button does nothing and looks it.
        m_cleanButton->setEnabled(!m_remover && !m_cleanable.isEmpty());
    });
    connect(sizer, &QThread::finished, sizer, &QObject::deleteLater);
    // Listed before it starts, so there is no moment when the thread runs without the application
    // knowing to wait for it.
    endWithTheApplication(sizer);
    sizer->start();
}

// An empty folder is not stored, but the dialog is still accepted. accept() leads to done(), so a
// running cleaning still asks before the dialog closes.
void SettingsDialog::onConfirm()
{
    if (!m_chosenDir.isEmpty()) {
        UserSettings::instance()->setNewCacheDir(m_chosenDir);
        UserSettings::instance()->save();
    }
    accept();
}

void SettingsDialog::onCacheLocationSetting()
{
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, tr("select data cache location"),
                                          UserSettings::instance()->currentCacheDir(), QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty path, and the earlier choice stays.
    if (folder.isEmpty())
        return;
    m_chosenDir = folder;
    updateCurrentDir();
}

void SettingsDialog::openDir()
{
    if (!m_chosenDir.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_chosenDir));
}

// Does nothing while a cleaning or a sizing runs, since the list would be changing. Otherwise it
// filters the list, asks, and starts the thread; onRemoveFilesFinished() undoes the disabled state
// set here.
void SettingsDialog::onClean()
{
    if (m_remover || m_sizing)
        return;
    // What the last sizing found, less anything that the courseware has come to use since.
    const QSet<QString> used = m_courseware ? courseware_util::usedResourceIds(*m_courseware) : QSet<QString>();
    QStringList files;
    for (const QString& path : qAsConst(m_cleanable)) {
        // Ids are compared with the file name less its last suffix: a.b.png is kept if the id a.b
        // is in use.
        if (!used.contains(QFileInfo(path).completeBaseName()))
            files.append(path);
    }
    if (files.isEmpty())
        return;
    if (ztcb::Messagebox::warning(this, tr("Clean"), tr("Are you sure to clean the cache data?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    m_toast = new ztcb::ToastLabel(tr("Cleaning..."), clientFrame());
    m_toast->setStyleSheet(QStringLiteral("background-color:rgb(0, 0, 0);"));
    m_toast->resize(m_toast->sizeHint());
    // Centres the toast: in a frame 400 wide, a toast of 100 starts at 150.
    m_toast->move((clientFrame()->width() - m_toast->width()) / 2, (clientFrame()->height() - m_toast->height()) / 2);
    m_toast->show();
    m_toast->raise();
    m_locationButton->setEnabled(false);
    m_cleanButton->setEnabled(false);

    // The thread has no parent and deletes itself once it has finished, so that neither the dialog nor its signal can
    // delete it while it still runs.
    m_remover = new RemoveFilesThread(files);
    // The signal is emitted on the worker thread, while the dialog lives on the GUI thread, so the
    // call is queued and the widgets are touched only there.
    connect(m_remover, &RemoveFilesThread::removeFinished, this, &SettingsDialog::onRemoveFilesFinished);
    endWithTheApplication(m_remover);
    m_remover->start(QThread::InheritPriority);
}

void SettingsDialog::onRemoveFilesFinished()
{
    if (m_toast)
        m_toast->deleteLater();
    m_toast = nullptr;
    // Cleared by hand, because the thread object may still exist for a while and the sizing
    // started below enables the button only when no cleaning is set.
    m_remover = nullptr;
    m_cleanable.clear();
    m_locationButton->setEnabled(true);
    m_cleanButton->setEnabled(true);
    // Measures again instead of assuming zero, so files that could not be removed show up in the
    // new size.
    updateCacheSize();
    ztcb::ToastLabel::showMessage(tr("Clean the cache data complete."), nullptr, kCompleteToastMs);
}

// The question runs its own event loop, so the cleaning's end can be handled while it is open;
// that is why m_remover is tested a second time. Files deleted before the stop stay deleted.
bool SettingsDialog::mayLeave()
{
    if (!m_remover)
        return true;
    if (ztcb::Messagebox::warning(this, tr("Prompt"), tr("Cleaning, are you sure to quit?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return false;
    // The cleaning may have ended while the question was open, and then there is nothing left to stop.
    if (!m_remover)
        return true;
    // The thread may outlive the dialog until it has stopped; it deletes itself then.
    disconnect(m_remover, nullptr, this, nullptr);
    m_remover->requestStop();
    // With the pointer cleared, a close that goes on to done() finds no cleaning and does not ask
    // twice.
    m_remover = nullptr;
    return true;
}

// Both accept() and reject() come through here, so one check covers the buttons and the Escape
// key. When the user chooses to stay, the base is not called and the dialog remains open.
void SettingsDialog::done(int result)
{
    if (mayLeave())
        ztcb::Dialog::done(result);
}

void SettingsDialog::closeEvent(QCloseEvent* event)
{
    if (!mayLeave()) {
        // An event left accepted would let the window close in spite of the answer.
        event->ignore();
        return;
    }
    ztcb::Dialog::closeEvent(event);
}
