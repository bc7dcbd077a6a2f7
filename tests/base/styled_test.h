#pragma once

#include "base/util.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

/// A test of widgets with the style sheets and the wording that users see. The application has its own sheet and
/// wording again when the test ends.
class StyledTest : public testing::Test
{
protected:
    StyledTest()
        : m_sheetBefore(qApp->styleSheet())
    {
        qApp->setStyleSheet(ztcb::util::getStyleSheet(":/ztcp/qss/style"));
        EXPECT_TRUE(m_translator.load(":/ztcp/translations/player_en.qm"));
        QApplication::installTranslator(&m_translator);
    }
    ~StyledTest() override { qApp->setStyleSheet(m_sheetBefore); }

    /// QTest::mouseMove() cannot hold a button down.
    static void dragTo(QWidget& widget, const QPoint& pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&widget, &move);
    }

private:
    const QString m_sheetBefore;
    QTranslator m_translator;
};
