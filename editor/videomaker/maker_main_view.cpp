/*
 * Builds the maker mode's content: template picture, sample pictures and wizard, side by side. On
 * construction the view registers itself as the current instance, then sets the callback address
 * in the user settings, then creates its widgets. Restarting is passed on to the wizard.
 */
#include "editor/videomaker/maker_main_view.h"

#include "base/deployment.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/videomaker/make_video_courseware_wizard.h"
#include "editor/videomaker/maker_menu_bar.h"
#include "editor/videomaker/maker_picture_panes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MakerMainView::MakerMainView(LoginFunction login, QWidget* parent)
    : QFrame(parent)
    , m_login(std::move(login))
{
    instance_ = this;
    setupSettings();
    setupUi();
}

MakerMainView::~MakerMainView()
{
    // A newer view may have registered itself before this one is destroyed, and its registration
    // must stay.
    if (instance_ == this)
        instance_ = nullptr;
}

void MakerMainView::setupSettings()
{
    // The platform reports the end of each package conversion to the courseware service of the environment in use.
    const QString base =
        ztcb::Deployment::current().serviceUrl(ztcb::Service::Courseware, GlobalSettings::instance()->environment);
    // The two parts are joined as they are and the path has no leading slash, so the separator has
    // to come from the base address.
    UserSettings::instance()->callbackUrl = base + QLatin1String(kNotifyPath);
}

void MakerMainView::setupUi()
{
    auto* sample = new QVBoxLayout;
    sample->setContentsMargins(0, 20, 0, 0);
    sample->setSpacing(10);
    auto* title = new QLabel(tr("Sample"), this);
    title->setObjectName(QStringLiteral("title"));
    sample->addWidget(title);
    sample->addWidget(new VideoCoursewareSampleWidget(this));

    m_wizard = new MakeVideoCoursewareWizard(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    layout->addWidget(new TemplateListWidget(this));
    layout->addLayout(sample);
    layout->addWidget(m_wizard);
}

void MakerMainView::setupMenuBar(QMenuBar* bar)
{
    // The view is the parent of the menu object and deletes it, so no pointer is kept.
    new MakerMenuBar(bar, this);
}

void MakerMainView::restart()
{
    m_wizard->restart();
}
