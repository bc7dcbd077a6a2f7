#include "sdk/engine/dozerovez_engine.h"

#include "sdk/engine/dozerovez_engine_impl.h"

#include <mutex>
#include <utility>

namespace {

std::mutex instanceMutex;
int referenceCount = 0;

} // namespace

DOZErovezEngine* DOZErovezEngine::instance = new DOZErovezEngineImpl;

DOZErovezEngine* DOZErovezEngine::getInstance()
{
    const std::lock_guard lock(instanceMutex);
    ++referenceCount;
    if (!instance)
        instance = new DOZErovezEngineImpl;
    return instance;
}

void DOZErovezEngine::releaseInstance()
{
    const std::lock_guard lock(instanceMutex);
    // A surplus release must not leave a debt: the next engine would be deleted under its second user.
    if (referenceCount > 0)
        --referenceCount;
    if (referenceCount == 0)
        delete std::exchange(instance, nullptr);
}

DOZErovezEngine* createPlayerEngine()
{
    return DOZErovezEngine::getInstance();
}

void destroyPlayerEngine()
{
    DOZErovezEngine::releaseInstance();
}
