#pragma once

#include <QObject>
#include <QString>

// The read-only faces that the parts of a page show to scripts. Each borrows its part.
namespace ztcp {

class DragDropExercise;
class Element;
class Layer;

class ScriptElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(int result READ result)
    Q_PROPERTY(QString state READ state)
    Q_PROPERTY(bool checked READ checked)

public:
    explicit ScriptElement(const Element& element)
        : m_element(element)
    {}

    bool visible() const;
    /// Of a text or an input box.
    QString text() const;
    /// The score of an oral exercise.
    int result() const;
    /// For a dynamic panel, the panel that it shows.
    QString state() const;
    bool checked() const;

private:
    const Element& m_element;
};

class ScriptLayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible)

public:
    explicit ScriptLayer(const Layer& layer)
        : m_layer(layer)
    {}

    bool visible() const;

private:
    const Layer& m_layer;
};

class ScriptExercise : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool result READ result)

public:
    explicit ScriptExercise(const DragDropExercise& exercise)
        : m_exercise(exercise)
    {}

    /// Whether all of it, or the question at `index`, is answered correctly.
    bool result() const;
    Q_INVOKABLE bool questionResult(int index) const;

private:
    const DragDropExercise& m_exercise;
};

} // namespace ztcp
