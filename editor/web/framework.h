#pragma once

#include "editor/services/storage/value_cipher.h"
#include "editor/web/bridge_object_manager.h"

#include <QObject>

/// The registry of the objects that the editor's web pages call, and itself the object "app", which answers what
/// pages ask of the editor: stored values, the device, the environment and the version. Every answer is an escaped
/// WebBridge::createResponse(). GUI thread.
class Framework : public QObject, public BridgeObjectManager
{
    Q_OBJECT

public:
    explicit Framework(QObject* parent = nullptr);
    ~Framework() override;

    /// Null while there is none.
    static inline Framework* instance_ = nullptr;

    /// Page method "encryptedGet" {"key"}: the stored value, empty for none or for one that does not decrypt.
    QString getValue(const QString& args, const QString& uniformCallback);
    /// Page method "encryptedSave" {"key", "value"}: stores the value sealed, and answers it; status -1 when it
    /// could not be stored.
    QString saveValue(const QString& args, const QString& uniformCallback);
    QString getDeviceInfo(const QString& args, const QString& uniformCallback);
    QString getEnvironment(const QString& args, const QString& uniformCallback);
    QString getAppInfo(const QString& args, const QString& uniformCallback);

private:
    ValueCipher m_cipher;
};
