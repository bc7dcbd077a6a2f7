/*
 * Edits the wrapped list of text styles in place and signals what changed, staying silent when an
 * index finds no style or the list takes none.
 */
#include "editor/document/courseware/style_library.h"

StyleLibrary::StyleLibrary(ztc::StyleLibrary& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{}

void StyleLibrary::addTextStyle(const ztc::TextStyle& style)
{
    if (ztc::TextStyle* stored = m_model.AddStyle(style))
        emit textStyleAdded(stored, QPrivateSignal());
}

void StyleLibrary::removeAt(int index)
{
    if (!at(index))
        return;
    // Sent before the removal, while at(index) still answers the style.
    emit textStyleAboutToBeRemoved(index, QPrivateSignal());
    m_model.RemoveStyle(index);
}

void StyleLibrary::replaceAt(int index, const ztc::TextStyle& style)
{
    ztc::TextStyle* stored = at(index);
    if (!stored)
        return;
    *stored = style;
    emit textStyleChanged(index, QPrivateSignal());
}
