#pragma once

#include "editor/widgets/views/empty_note.h"

#include <QStringList>

#include <algorithm>

namespace test_support {

/// The texts of the notes over empty panes that the window shows, from left to right.
inline QStringList shownNotes(QWidget& window)
{
    QList<EmptyNote*> notes = window.findChildren<EmptyNote*>();
    notes.erase(std::remove_if(notes.begin(), notes.end(), [](QWidget* n) { return !n->isVisibleTo(n->window()); }),
                notes.end());
    std::sort(notes.begin(), notes.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    QStringList texts;
    for (const EmptyNote* note : notes)
        texts.append(note->text());
    return texts;
}

} // namespace test_support
