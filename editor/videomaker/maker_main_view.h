#pragma once

#include <QFrame>

#include <functional>

class MakeVideoCoursewareWizard;
class QMenuBar;

/// The main window's content in the maker mode: the template and sample pictures beside the two-step wizard. One
/// exists at a time; it lives until the window replaces its content. GUI thread.
///
/// It never reaches the window or the application: the window hands in how to sign in again and connects
/// `updateRequested`; "Exit" closes the menu bar's own window.
class MakerMainView : public QFrame
{
    Q_OBJECT

public:
    /// Shows the login dialog and answers whether it was accepted.
    using LoginFunction = std::function<bool()>;

    static constexpr char kNotifyPath[] = "courseware/v1/notify/convertPack";

    explicit MakerMainView(LoginFunction login, QWidget* parent = nullptr);
    ~MakerMainView() override;

    /// The view that exists, or null.
    static MakerMainView* instance() { return instance_; }

    /// Fills the bar with the maker's menus alone. The menus live as long as the view.
    void setupMenuBar(QMenuBar* bar);
    /// Back to the first step, with nothing chosen: another account signed in.
    void restart();

    MakeVideoCoursewareWizard* wizard() const { return m_wizard; }
    const LoginFunction& login() const { return m_login; }

signals:
    /// Help > Update.
    void updateRequested();

private:
    static inline MakerMainView* instance_ = nullptr;

    void setupSettings();
    void setupUi();

    const LoginFunction m_login;
    MakeVideoCoursewareWizard* m_wizard = nullptr;
};
