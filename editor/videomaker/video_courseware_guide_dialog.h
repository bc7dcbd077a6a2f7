#pragma once

#include "base/widgets/dialog.h"

class QCheckBox;
class QLineEdit;

/// Asks for the one video that becomes a story of the open courseware, checks it against the maker's media limits,
/// and asks whether to package afterwards. The caller reads `videoPath()` and `needPackage()` once it is accepted.
class VideoCoursewareGuideDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    explicit VideoCoursewareGuideDialog(QWidget* parent = nullptr);

    QString videoPath() const { return m_videoPath; }
    bool needPackage() const;

    /// Checks a chosen file and, when it passes, makes it the video; otherwise says why, and the choice stays.
    /// True when it passed.
    bool select(const QString& path);

public slots:
    /// Lets the user choose a file, then checks it.
    void onSelect();

private:
    void confirm();
    /// A modal box over the dialog, titled as the file choice.
    void warn(const QString& text);

    QString m_videoPath;
    QLineEdit* m_pathEdit;
    QCheckBox* m_packageCheck;
};
