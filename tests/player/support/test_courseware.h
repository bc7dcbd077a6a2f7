#pragma once

#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "tests/model/document_builder.h"

#include <QColor>
#include <QMap>
#include <QRect>
#include <QString>

namespace player_test {

/// Puts a courseware together in the model, and publishes it as the player's XML. `builder::` adds triggers, actions
/// and panels to what it hands out.
class TestCourseware
{
public:
    /// With one story, which has no pages yet.
    TestCourseware();

    ztc::Courseware& model() { return m_model; }
    /// The story added last, to which `addPage` appends.
    ztc::Story& story() { return *m_model.GetStoryAt(m_model.GetStoryCount() - 1); }
    ztc::Story& addStory(int id = 0) { return *m_model.AddStory(id); }
    /// A numbered white page with a base layer, which starts where the story ended.
    ztc::Page& addPage(qint64 durationMs = 10000, int id = 0);
    /// A layer on top of the others.
    static ztc::Layer& addLayer(ztc::Page& page, bool visible = true);

    /// `parent` is a page (its base layer), an element list or a group. Later elements lie on top.
    template <class Kind, class Parent>
    Kind& add(Parent& parent, const QRect& rect = {0, 0, 100, 100}, int id = 0)
    {
        Kind& element = builder::Add<Kind>(parent, id);
        place(element, rect);
        return element;
    }

    template <class Parent>
    ztc::ElementText& addText(Parent& parent, const std::string& html, const QRect& rect = {0, 0, 400, 60}, int id = 0)
    {
        auto& text = add<ztc::ElementText>(parent, rect, id);
        text.SetContent(html);
        text.SetPlayerContent(html);
        return text;
    }

    /// A picture of one colour.
    template <class Parent>
    ztc::ElementPic& addPicture(Parent& parent, const QColor& color, const QRect& rect = {0, 0, 100, 100}, int id = 0)
    {
        auto& picture = add<ztc::ElementPic>(parent, rect, id);
        picture.SetResId(addPictureResource(color));
        return picture;
    }

    /// Answers the list for the state's elements. The first state becomes the default one.
    static ztc::ElementList& addState(ztc::Element& element, const std::string& name);

    /// Lists a resource whose url is its file name, and answers its id.
    std::string addResource(const std::string& id, const std::string& extension, const QByteArray& bytes);
    std::string addPictureResource(const QColor& color);
    /// The resources' bytes by file name.
    const QMap<QString, QByteArray>& files() const { return m_files; }
    void writeFiles(const QString& dir) const;

    /// Unless this is switched off, a story without media is published with a narration whose file is missing, so that
    /// its pages keep their times and play on the clock's own timer.
    void setClocked(bool clocked) { m_clocked = clocked; }
    /// Also holds what the editor only reads: the layers' whiteboards, and which widgets cannot be skipped.
    QString xml() const;

private:
    void place(ztc::Element& element, const QRect& rect);

    ztc::Courseware m_model{&builder::Factories()};
    QMap<QString, QByteArray> m_files;
    int m_nextZValue = 0;
    bool m_clocked = true;
};

} // namespace player_test
