#pragma once

#include <QFrame>

/// The template of a video courseware, as a picture that the style sheet gives the "video_tmpl" frame.
class TemplateListWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TemplateListWidget(QWidget* parent = nullptr);
};

/// The two pages of a made video courseware, as the pictures that the style sheet gives "first_page" and
/// "second_page".
class VideoCoursewareSampleWidget : public QFrame
{
    Q_OBJECT

public:
    explicit VideoCoursewareSampleWidget(QWidget* parent = nullptr);
};
