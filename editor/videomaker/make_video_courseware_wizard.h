#pragma once

#include <QFrame>

class MakeVideoCoursewareWidget;
class QStackedLayout;
class SelectCoursewareLibraryWidget;

/// The maker's two steps: choosing a courseware library, then making and publishing videos into it. Going back keeps
/// the first step as it was.
class MakeVideoCoursewareWizard : public QFrame
{
    Q_OBJECT

public:
    explicit MakeVideoCoursewareWizard(QWidget* parent = nullptr);

    /// Back to the first step, with both steps emptied.
    void restart();

    SelectCoursewareLibraryWidget* selectionPage() const { return m_selectionPage; }
    MakeVideoCoursewareWidget* makePage() const { return m_makePage; }
    /// 0 for the selection, 1 for making.
    int currentStep() const;

private:
    void setupUi();

    QStackedLayout* m_pages;
    SelectCoursewareLibraryWidget* m_selectionPage;
    MakeVideoCoursewareWidget* m_makePage;
};
