#pragma once

#include <QDialog>

class QFrame;

namespace ztcb {

/// The base of the suite's dialogs: one client frame, "dialog_client", that style sheets dress.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Where the content goes. It has no layout until a subclass gives it one.
    QFrame* clientFrame() const { return m_clientFrame; }

private:
    QFrame* m_clientFrame;
};

} // namespace ztcb
