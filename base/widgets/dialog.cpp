/*
 * Puts one named frame into the dialog's own layout, which resizes the frame along with the
 * dialog.
 */
#include "base/widgets/dialog.h"

#include "base/widgets/widget_util.h"

#include <QFrame>
#include <QVBoxLayout>

namespace ztcb {

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_clientFrame(makeNamed<QFrame>("dialog_client", this))
{
    makeLayout<QVBoxLayout>(this)->addWidget(m_clientFrame);
}

} // namespace ztcb
