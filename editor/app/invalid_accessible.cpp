/*
 * Answers for whatever object it is given with a stub that has no parent, children, role or area,
 * so that a walk of the tree ends there.
 */
#include "editor/app/invalid_accessible.h"

#include "editor/app/main_window.h"

#include <QWindow>

namespace {

class InvalidAccessible : public QAccessibleInterface
{
public:
    explicit InvalidAccessible(QObject* object)
        : m_object(object)
    {}

    bool isValid() const override { return false; }
    QObject* object() const override { return m_object; }
    // The main window's handle whatever the object is; null while there is no main window or it
    // has no native window yet.
    QWindow* window() const override { return MainWindow::instance_ ? MainWindow::instance_->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return QStringLiteral("invalid"); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }

private:
    QObject* m_object;
};

} // namespace

namespace invalid_accessible {

QAccessibleInterface* create(const QString&, QObject* object)
{
    // Never null, since on a null result Qt goes on to its other accessibility factories.
    return new InvalidAccessible(object);
}

} // namespace invalid_accessible
