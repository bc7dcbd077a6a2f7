#pragma once

#include "player/core/runtime/oral_result.h"
#include "player/core/runtime/widget_score.h"

#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

namespace ztcp {

class Element;

/// How an element looked when its page was left. The kinds add what the learner did to it, and leave that out when
/// they meet an element of another kind.
struct ElementRecord
{
    virtual ~ElementRecord() = default;

    virtual void capture(const Element& element);
    virtual void apply(Element& element) const;
    virtual void write(QJsonObject& object) const;
    virtual void read(const QJsonObject& object);

    QString type;
    bool visible = true;
    QRect geometry;
    int rotation = 0;
    int opacity = 0; ///< In percent.
    QString state;   ///< For a dynamic panel, the name of its panel.
};

/// An empty record of the kind that goes with an element type.
std::unique_ptr<ElementRecord> createElementRecord(const QString& type);

struct TextElementRecord : ElementRecord
{
    void capture(const Element& element) override;
    void apply(Element& element) const override;
    void write(QJsonObject& object) const override;
    void read(const QJsonObject& object) override;

    QString html;
    QList<int> effects; ///< The fill effects that have run.
};

struct InputTextElementRecord : ElementRecord
{
    void capture(const Element& element) override;
    void apply(Element& element) const override;
    void write(QJsonObject& object) const override;
    void read(const QJsonObject& object) override;

    QString text;
};

/// Of a check box or a radio button.
struct CheckableElementRecord : ElementRecord
{
    void capture(const Element& element) override;
    void apply(Element& element) const override;
    void write(QJsonObject& object) const override;
    void read(const QJsonObject& object) override;

    bool checked = false;
};

struct WidgetElementRecord : ElementRecord
{
    void capture(const Element& element) override;
    void apply(Element& element) const override;
    void write(QJsonObject& object) const override;
    void read(const QJsonObject& object) override;

    WidgetScore score;
    bool done = false;
    bool skipped = false;
};

struct OralControlElementRecord : ElementRecord
{
    void capture(const Element& element) override;
    void apply(Element& element) const override;
    void write(QJsonObject& object) const override;
    void read(const QJsonObject& object) override;

    OralResult result;
};

} // namespace ztcp
