/*
 * Gives each listed Qt type a PrintTo() overload, which GoogleTest finds by argument-dependent
 * lookup when it reports a value. These types live in the global namespace, so the overloads stand
 * there too; inside test_support the lookup would miss them.
 */
#ifndef VELBOR_TESTS_PRINTERS_H // Precompiled headers do not remember "#pragma once".
#define VELBOR_TESTS_PRINTERS_H

// Makes GoogleTest print Qt's value types as qDebug() does. Every test that uses Qt gets this header precompiled.

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QUrl>
#include <QVariant>

#include <ostream>

// The temporary QDebug ends with its statement and flushes into `text`, which is therefore
// complete when the next statement reads it. A QPoint of 1 and 2 prints as QPoint(1,2).
#define VELBOR_PRINT_WITH_QDEBUG(Type)                                                                                 \
    inline void PrintTo(const Type& value, std::ostream* stream)                                                       \
    {                                                                                                                  \
        QString text;                                                                                                  \
        QDebug(&text).nospace() << value;                                                                              \
        *stream << text.toStdString();                                                                                 \
    }

VELBOR_PRINT_WITH_QDEBUG(QByteArray)
VELBOR_PRINT_WITH_QDEBUG(QColor)
VELBOR_PRINT_WITH_QDEBUG(QDateTime)
VELBOR_PRINT_WITH_QDEBUG(QJsonArray)
VELBOR_PRINT_WITH_QDEBUG(QJsonObject)
VELBOR_PRINT_WITH_QDEBUG(QJsonValue)
VELBOR_PRINT_WITH_QDEBUG(QPoint)
VELBOR_PRINT_WITH_QDEBUG(QPointF)
VELBOR_PRINT_WITH_QDEBUG(QRect)
VELBOR_PRINT_WITH_QDEBUG(QRectF)
VELBOR_PRINT_WITH_QDEBUG(QSize)
VELBOR_PRINT_WITH_QDEBUG(QSizeF)
VELBOR_PRINT_WITH_QDEBUG(QString)
VELBOR_PRINT_WITH_QDEBUG(QUrl)
VELBOR_PRINT_WITH_QDEBUG(QVariant)

#undef VELBOR_PRINT_WITH_QDEBUG

#endif
