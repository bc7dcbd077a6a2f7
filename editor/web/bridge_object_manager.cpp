/*
 * Keeps bridge objects by id and routes callback answers to their handlers. invokeCallback()
 * splits the full id, looks the object up and tries its catch-all handler before the table entry
 * of that name.
 */
#include "editor/web/bridge_object_manager.h"

namespace {

// Shared by all managers, so generated ids don't repeat between them.
int bridgeCounter = 0;

} // namespace

BridgeObjectManager::BridgeObjectManager(const QString& name)
    : m_name(name)
{}

void BridgeObjectManager::registerObject(const QString& id, const BridgeObject& object)
{
    m_objects.insert(id, object);
}

void BridgeObjectManager::unregisterObject(const QString& id)
{
    m_objects.remove(id);
}

// The pointer leads into the hash itself, so it must not be kept across a change of the registry.
const BridgeObject* BridgeObjectManager::object(const QString& id) const
{
    const auto found = m_objects.constFind(id);
    return found == m_objects.cend() ? nullptr : &*found;
}

void BridgeObjectManager::invokeCallback(const QString& uniformCallback, const QString& args, bool keep) const
{
    QString objectId;
    QString callback;
    if (!resolveUniformObjectId(uniformCallback, objectId, callback))
        return;
    const BridgeObject* found = object(objectId);
    if (!found)
        return;
    // A copy, for a handler may change the registry.
    const BridgeObject target = *found;
    if (target.callbackHandler.isCallable()) {
        // An unknown name yields a default entry with no handler, which isCallable() rejects.
        target.callbackHandler.handler(callback, args, keep);
    } else if (const BridgeCallback entry = target.callbacks.value(callback); entry.isCallable()) {
        entry.handler(args, keep);
    }
}

bool BridgeObjectManager::resolveUniformObjectId(const QString& uniformId, QString& objectId, QString& name)
{
    const int separator = uniformId.indexOf('_');
    if (separator < 0)
        return false;
    // "obj_on_done" gives "obj" and "on_done".
    objectId = uniformId.left(separator);
    name = uniformId.mid(separator + 1);
    return true;
}

QString BridgeObjectManager::uniformObjectId(const QString& objectId, const QString& name)
{
    return objectId + '_' + name;
}

QString BridgeObjectManager::bridgeObjectId()
{
    return QStringLiteral("ztBuildinBridgeObject%1").arg(++bridgeCounter);
}
