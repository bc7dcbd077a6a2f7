/*
 * Shows the maker's two pages in a stacked layout and moves between them on the pages' own
 * signals. A library chosen on the selection page is handed to the making page before that page
 * comes up, and a request to go back only switches pages, so neither is emptied by it. A restart
 * is what empties them.
 */
#include "editor/videomaker/make_video_courseware_wizard.h"

#include "editor/videomaker/make_video_courseware_widget.h"
#include "editor/videomaker/select_courseware_library_widget.h"

#include <QStackedLayout>

MakeVideoCoursewareWizard::MakeVideoCoursewareWizard(QWidget* parent)
    : QFrame(parent)
    , m_pages(new QStackedLayout(this))
    , m_selectionPage(new SelectCoursewareLibraryWidget(this))
    , m_makePage(new MakeVideoCoursewareWidget(this))
{
    setupUi();
}

void MakeVideoCoursewareWizard::setupUi()
{
    m_pages->setContentsMargins(0, 0, 0, 0);
    // The order of adding sets the indexes that currentStep() returns: the selection page is 0 and
    // the making page 1.
    m_pages->addWidget(m_selectionPage);
    m_pages->setCurrentWidget(m_selectionPage);
    m_pages->addWidget(m_makePage);
    connect(m_selectionPage, &SelectCoursewareLibraryWidget::nextRequested, this,
            [this](int libraryId, const QString& libraryName) {
                m_makePage->setLibrary(libraryId, libraryName);
                m_pages->setCurrentWidget(m_makePage);
            });
    connect(m_makePage, &MakeVideoCoursewareWidget::prevRequested, this,
            [this] { m_pages->setCurrentWidget(m_selectionPage); });
}

void MakeVideoCoursewareWizard::restart()
{
    m_selectionPage->clearContent();
    m_pages->setCurrentWidget(m_selectionPage);
    // Id 0 differs from the id of a library in use, so the making page empties itself.
    m_makePage->setLibrary(0, QString());
}

int MakeVideoCoursewareWizard::currentStep() const
{
    return m_pages->currentIndex();
}
