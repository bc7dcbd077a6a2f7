#pragma once

#include "tests/editor/mainview/modal_answers.h"

#include <QLabel>

namespace test_support {

/// Answers the next message box with OK and keeps its text.
inline void keepWarning(ModalAnswers& answers, QString& text)
{
    answers.answerWith([&text](ztcb::DialogWithButtons& box) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("text_label")))
            text = label->text();
        return box.getButton(QMessageBox::Ok);
    });
}

} // namespace test_support
