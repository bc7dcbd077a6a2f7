#pragma once

#include <QFrame>

/// The picker of media: "audio" and "video" ask for files, "videoSurface" is an element of its own.
class MediaTypeWidget : public QFrame
{
    Q_OBJECT

public:
    explicit MediaTypeWidget(QWidget* parent = nullptr);

signals:
    void clicked(const QString& kind);
};
