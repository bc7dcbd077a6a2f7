#pragma once

#include <QFrame>

/// One row of a list picker: an icon that the style sheet draws (named key + "_icon") beside its text. Any press on
/// it picks it.
class TypeItemWidget : public QFrame
{
    Q_OBJECT

public:
    TypeItemWidget(const QString& key, const QString& text, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }

signals:
    void clicked(const QString& key);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_key;
};

using ControlTypeItemWidget = TypeItemWidget;
using MediaTypeItemWidget = TypeItemWidget;
using PreviewTypeItemWidget = TypeItemWidget;

/// The rows of a list picker, placed from the top at fixed heights.
struct TypeItem
{
    const char* key;
    QString text;
    int y;
};

/// Places the rows in `picker` and relays their clicks to `onClicked`.
template <typename Picker>
void addTypeItems(Picker* picker, QWidget* parent, const QList<TypeItem>& items,
                  void (Picker::*onClicked)(const QString&))
{
    for (const TypeItem& item : items) {
        auto* row = new TypeItemWidget(QString::fromLatin1(item.key), item.text, parent);
        row->move(3, item.y);
        QObject::connect(row, &TypeItemWidget::clicked, picker, onClicked);
    }
}
