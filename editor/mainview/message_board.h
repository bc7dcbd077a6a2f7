#pragma once

#include <QFrame>

/// The content of the packaging questions: the message, and the pages that it concerns on one elided line.
class MessageBoard : public QFrame
{
    Q_OBJECT

public:
    MessageBoard(const QString& message, const QString& details, QWidget* parent = nullptr);

    static constexpr int kDetailsWidth = 230;
};
