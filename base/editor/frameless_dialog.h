#pragma once

#include <QDialog>

#include <memory>

class QFrame;

namespace ztcb {

class MacSystemBar;
class TitleBar;

/// A dialog that draws its own title bar, with the window title and a close button.
class FramelessDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int shadowWidth READ shadowWidth WRITE setShadowWidth)

public:
    explicit FramelessDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~FramelessDialog() override;

    TitleBar* titleBar() const { return m_titleBar; }
    /// Where the content goes. It has no layout until a subclass gives it one.
    QFrame* clientFrame() const { return m_clientFrame; }

    /// Style sheets may set a shadow width, but the dialog draws no shadow.
    int shadowWidth() const { return 0; }
    void setShadowWidth(int) {}

    /// Brings the close button above content that was added later.
    void raiseSystemBar();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TitleBar* m_titleBar;
    QFrame* m_clientFrame;
    /// Lives until the first close.
    std::unique_ptr<MacSystemBar> m_systemBar;
};

} // namespace ztcb
