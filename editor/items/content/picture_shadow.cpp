/*
 * The maker lives in a function-local static, created on first use, so registering it works at
 * whatever point of static initialisation it happens.
 */
#include "editor/items/content/picture_shadow.h"

namespace picture_shadow {

namespace {

Maker& registeredMaker()
{
    static Maker maker;
    return maker;
}

} // namespace

void setMaker(Maker maker)
{
    registeredMaker() = std::move(maker);
}

ShadowEffect* make(int shadowType, QObject* parent)
{
    if (shadowType == 0 || !registeredMaker())
        return nullptr;
    return registeredMaker()(shadowType, parent);
}

} // namespace picture_shadow
