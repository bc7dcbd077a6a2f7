#pragma once

#include <QObject>

/// The one place to which editing code announces what the user did. It records and sends nothing.
class BIDataReporter : public QObject
{
    Q_OBJECT

public:
    explicit BIDataReporter(QObject* parent = nullptr);
    ~BIDataReporter() override;

    /// Null while there is none.
    static BIDataReporter* instance() { return instance_; }

    /// Static, so announcing is safe without an instance too.
    static void setEditorBIData(const QString& event, const QString& code, const QString& kind, const QString& detail);

private:
    static inline BIDataReporter* instance_ = nullptr;
};
