#pragma once

#include "player/export.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace ztcp {

/// The base addresses of one service line. All but `evaluateServiceUrl`, which is a whole endpoint, end with "/".
struct RAVINTA_EXPORT ServiceLine
{
    /// Whether the address names the host of the recorded lessons on production's second line.
    static bool isRecordUrl(const QString& url);

    QString coursewareServiceUrl;
    QString resourceServiceUrl;
    QString recordServiceUrl;
    QString dictServiceUrl;
    QString evaluateServiceUrl;
    QString widgetStoreUrl;
    QString courseCenterServiceUrl;
    QString notebookServiceUrl;
    QString dictSiteUrl;
};

/// The service lines of the deployment that is current at construction, and which of them is in use. Each environment
/// (0 production, 1 staging, 2 test) has interchangeable lines, for learners whose network reaches one of them badly.
class RAVINTA_EXPORT ServiceEnvironments
{
public:
    static constexpr int kEnvironmentCount = 3;
    static constexpr int kLineCount = 3;

    ServiceEnvironments();

    /// The setters ignore values out of range.
    int current() const { return m_environment; }
    void setCurrent(int environment);
    int currentLineIndex() const { return m_line; }
    void setCurrentLineIndex(int line);

    ServiceLine currentLine() const;
    /// One for each line of the current environment.
    QStringList resourceServiceUrls() const;
    /// The name and the version of the package that serves web widgets of that type.
    QPair<QString, QString> widgetPackageName(const QString& type) const;

private:
    struct Table;
    std::shared_ptr<const Table> m_table;
    int m_environment = 0;
    int m_line = 0;
};

} // namespace ztcp
