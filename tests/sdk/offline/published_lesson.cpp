/*
 * Builds a small courseware, uploads its media to the running platform and has it packaged and
 * published there, so that download tests have something real to fetch. The constructor creates
 * the courseware and signs the editor's requests; publish() then uploads the files, puts their
 * returned paths into the model, sends the model's XML and polls the packaging task until it ends.
 * Requests go out under the editor's sign, while tests download with playSign().
 */
#include "tests/sdk/offline/published_lesson.h"

#include "model/elements/element_widget.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace offline_test {

using test_support::RunningPlatform;

// The id has to come first, since the editor's sign is made for it; the class declares its members
// in that order.
PublishedLesson::PublishedLesson(RunningPlatform& platform)
    : id(platform.createCourseware("Harbour"))
    , m_platform(platform)
    , m_asEditor(RunningPlatform::signedWith(platform.sign(id, "EDIT")))
{
    m_course.setClocked(false);
}

bool PublishedLesson::publish(bool withWidget)
{
    // A tone of 3 s fills both pages: 2 × kPageMs is 3000 ms.
    const QString narration =
        test_support::toQString(test_support::makeTone(test_support::scratchDir() / "narration.m4a", {3}));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString picturePath = test_support::scratchPath("picture.png");
    picture.save(picturePath);

    ztc::Courseware& model = m_course.model();
    m_course.addPage(kPageMs);
    m_course.addPage(kPageMs);
    // The uploads come before the XML is written, because the model must carry the path the
    // platform returned and not the local one.
    m_course.story().AddPrimaryMedia("narration", "narration", upload("primary", narration).toStdString(), {}, "m4a", 0,
                                     2 * kPageMs);
    model.GetResources().Add("picture", "png", "picture", upload("res", picturePath).toStdString(),
                             static_cast<int>(QFileInfo(picturePath).size()), {}, "normalPage",
                             ztc::ResourceLocation::Local);
    m_course.add<ztc::ElementPic>(*model.GetPageManager().GetAt(0)).SetResId("picture");
    if (withWidget)
        m_course.add<ztc::ElementWidget>(*model.GetPageManager().GetAt(1)).SetKey(kWidgetKey);

    const auto json = [](const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); };
    if (m_platform.send("PUT", "/v5/courseware_contents/" + id, m_asEditor, json({{"content", m_course.xml()}}))
            .status()
        != 0)
        return false;
    m_platform.send("POST", "/v5/tasks?priority=1", m_asEditor, json({{"coursewareId", id}}));
    QJsonValue task;
    // Polls for as long as the status is 1. The task is declared outside so that its last reply is
    // still there for the reason in the failure message.
    const bool ended = test_support::waitUntil([&] {
        task = m_platform.send("GET", "/v5/tasks/courseware/" + id, m_asEditor).data();
        return task["status"] != 1;
    });
    EXPECT_EQ(task["status"], 2) << task["reason"].toString().toStdString();
    // Publishing is tried only when the task ended with status 2.
    return ended && task["status"] == 2 && m_platform.publish(id);
}

QString PublishedLesson::playSign() const
{
    return m_platform.sign(id, "PLAY");
}

QString PublishedLesson::upload(const QString& folder, const QString& path)
{
    // Only \"primary\" has a path of its own; any other folder goes the second way, where %2 is
    // used twice. For the id 12, picture.png ends up under res/12/res/12/picture.png.
    const QString name = QFileInfo(path).fileName();
    const QString target = folder == "primary"
                               ? QString("/%1/primary/%2/%3").arg(RunningPlatform::kTenant, id, name)
                               : QString("/%1/res/%2/res/%2/%3").arg(RunningPlatform::kTenant, id, name);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const RunningPlatform::Reply reply = m_platform.send("PUT", target, m_asEditor, file.readAll());
    EXPECT_EQ(reply.status(), 0) << reply.body.toStdString();
    // The platform names the path under which the file is found; the target above is not assumed
    // to be the same.
    return reply.data()["filePath"].toString();
}

} // namespace offline_test
