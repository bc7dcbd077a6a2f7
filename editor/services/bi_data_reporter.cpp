/*
 * Publishes the reporter through a static pointer while it lives; announcements have no effect.
 */
#include "editor/services/bi_data_reporter.h"

BIDataReporter::BIDataReporter(QObject* parent)
    : QObject(parent)
{
    instance_ = this;
}

BIDataReporter::~BIDataReporter()
{
    instance_ = nullptr;
}

void BIDataReporter::setEditorBIData(const QString&, const QString&, const QString&, const QString&) {}
