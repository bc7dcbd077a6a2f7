#include "player/core/service_environments.h"

#include "base/deployment.h"

#include <QUrl>

namespace ztcp {

namespace {

using ztcb::Environment;
using ztcb::Service;

static_assert(ServiceEnvironments::kEnvironmentCount == ztcb::Deployment::kEnvironmentCount);
static_assert(ServiceEnvironments::kLineCount == ztcb::Deployment::kLineCount);

constexpr int kRecordHostLine = 1;

ServiceLine makeLine(const ztcb::Deployment& deployment, Environment environment, int index)
{
    const auto address = [&](Service service, int line, const char* path = "") {
        const QString base = deployment.serviceUrl(service, environment, line);
        return base.isEmpty() ? base : base + path;
    };

    ServiceLine line;
    line.coursewareServiceUrl = address(Service::Courseware, index, "v5.2/");
    line.resourceServiceUrl = address(Service::Resource, index);
    line.recordServiceUrl = address(Service::Record, index);
    // The lines share the other services.
    line.dictServiceUrl = address(Service::Dictionary, 0);
    line.evaluateServiceUrl = address(Service::Evaluation, 0, "v1/form/score");
    line.widgetStoreUrl = address(Service::WidgetStore, 0);
    line.courseCenterServiceUrl = address(Service::CourseCenter, 0);
    line.notebookServiceUrl = address(Service::Notebook, 0, "notebookweb/");
    line.dictSiteUrl = address(Service::DictionarySite, 0);
    return line;
}

} // namespace

bool ServiceLine::isRecordUrl(const QString& url)
{
    const QString host =
        QUrl(ztcb::Deployment::current().serviceUrl(Service::Record, Environment::Production, kRecordHostLine)).host();
    return !host.isEmpty() && url.contains(host, Qt::CaseInsensitive);
}

struct ServiceEnvironments::Table
{
    ServiceLine lines[kEnvironmentCount][kLineCount];
};

ServiceEnvironments::ServiceEnvironments()
{
    const ztcb::Deployment deployment = ztcb::Deployment::current();
    auto table = std::make_shared<Table>();
    for (int environment = 0; environment < kEnvironmentCount; ++environment) {
        for (int line = 0; line < kLineCount; ++line)
            table->lines[environment][line] = makeLine(deployment, static_cast<Environment>(environment), line);
    }
    m_table = std::move(table);
}

void ServiceEnvironments::setCurrent(int environment)
{
    if (environment >= 0 && environment < kEnvironmentCount)
        m_environment = environment;
}

void ServiceEnvironments::setCurrentLineIndex(int line)
{
    if (line >= 0 && line < kLineCount)
        m_line = line;
}

ServiceLine ServiceEnvironments::currentLine() const
{
    return m_table->lines[m_environment][m_line];
}

QStringList ServiceEnvironments::resourceServiceUrls() const
{
    QStringList urls;
    for (const ServiceLine& line : m_table->lines[m_environment])
        urls.append(line.resourceServiceUrl);
    return urls;
}

QPair<QString, QString> ServiceEnvironments::widgetPackageName(const QString& type) const
{
    QString name = type.contains("ppt", Qt::CaseInsensitive) ? "com.brenmor.widget.ppt" : "com.brenmor.widget.exercise";
    if (static_cast<Environment>(m_environment) == Environment::Staging)
        name += "-yz";
    return {name, "0.1.0"};
}

} // namespace ztcp
