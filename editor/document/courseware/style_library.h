#pragma once

#include "model/libraries/style_library.h"

#include <QObject>

/// Edits a courseware's named text styles. Marking the courseware modified is left to the caller.
class StyleLibrary : public QObject
{
    Q_OBJECT

public:
    explicit StyleLibrary(ztc::StyleLibrary& model, QObject* parent = nullptr);

    ztc::StyleLibrary* model() const { return &m_model; }

    int count() const { return m_model.GetStyleCount(); }
    ztc::TextStyle* at(int index) const { return m_model.GetStyleAt(index); }

    /// Appends a copy.
    void addTextStyle(const ztc::TextStyle& style);
    void removeAt(int index);
    /// Gives the style at `index` the fields of `style`, in place.
    void replaceAt(int index, const ztc::TextStyle& style);

signals:
    void textStyleAdded(ztc::TextStyle* style, QPrivateSignal);
    void textStyleChanged(int index, QPrivateSignal);
    void textStyleAboutToBeRemoved(int index, QPrivateSignal);

private:
    ztc::StyleLibrary& m_model;
};
