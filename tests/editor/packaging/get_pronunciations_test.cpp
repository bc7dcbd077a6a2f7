/*
 * Fetches the spoken recordings for oral elements and checks what reaches the elements, the
 * resource folder and the task's own table. The fixture signs in a platform session and builds a
 * one-page courseware to which the tests add elements with a reference text. Most tests talk to
 * the platform's speech service, while the cancellation test puts a local server in its place to
 * control when the answer leaves. The last test covers how the task plugs itself into packaging,
 * without fetching anything.
 */
#include "editor/packaging/courseware/get_pronunciations_task.h"

#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/elements/element_oral_control.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"

#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

#include <gtest/gtest.h>

using namespace packaging_test;
using namespace test_support;

namespace {

class GetPronunciations : public testing::Test
{
protected:
    GetPronunciations()
        : courseware(makeCourseware(session.coursewareId, 1))
        , page(*courseware->storyAt(0)->findPageAt(0))
    {}

    // Adds an element that shows its pronunciation but has no recording yet, which is the state in
    // which the task has something to request.
    Element* addOral(const std::string& text)
    {
        Element* element = page.baseLayer()->elementManager()->addElement(ztc::ElementOralControl::kTypeName, 0);
        oral(element)->SetReferenceText(text);
        oral(element)->SetShowPronunciation(true);
        return element;
    }

    static ztc::ElementOralControl* oral(Element* element) { return element->model()->As<ztc::ElementOralControl>(); }

    // The key under which the task files an element's recording: page id, then element id. Element
    // 3 on page 7 gives "7-3".
    QString key(const Element* element) const
    {
        return QStringLiteral("%1-%2").arg(page.model()->GetId()).arg(element->id());
    }

    // The name a recording has before it is renamed after its content, such as "c1-7-3.mp3" for
    // courseware "c1". Passing both values to one arg call fills the markers in a single pass, so
    // a percent sign inside an id is not taken for a marker.
    QString downloadName(const Element* element) const
    {
        return QStringLiteral("%1-%2.mp3").arg(courseware->id(), key(element));
    }

    static QDir resources() { return QDir(courseware_folders::coursewareResDir()); }

    // The order of these members matters, since they are initialised in this order: the courseware
    // takes its id from the session, and the page is a reference into the courseware.
    PlatformSession session;
    std::unique_ptr<Courseware> courseware;
    Page& page;
};

} // namespace

TEST_F(GetPronunciations, StoresEachRecordingUnderItsContentIdAndWritesItIntoTheElement)
{
    Element* hello = addOral("Hello there");
    Element* same = addOral("Hello there");
    Element* other = addOral("Good morning");
    ASSERT_TRUE(oral(hello)->NeedRequestPronunciationRes());

    // Two elements share a text and one differs, so that one run shows both the sharing and the
    // separation of files.
    GetPronunciationsTask task(PackageCoursewareTask::FetchPronunciations, {hello, same, other});
    QHash<Id, QString> gotten;
    QObject::connect(&task, &GetPronunciationsTask::gotten, [&](const QHash<Id, QString>& files) { gotten = files; });
    ASSERT_EQ(run(task).error, 0);

    ASSERT_EQ(gotten.size(), 3);
    for (Element* element : {hello, same, other}) {
        const QString id = QString::fromStdString(oral(element)->GetSystemPronunciationRes());
        ASSERT_FALSE(id.isEmpty());
        EXPECT_FALSE(oral(element)->NeedRequestPronunciationRes());
        EXPECT_EQ(gotten.value(element->id()), resources().absoluteFilePath(id + ".mp3"));
        // Recomputes the id from the bytes on disk, which proves that the file name, the element's
        // resource and the content agree.
        EXPECT_EQ(FileTransportWorker::calcFileID(gotten.value(element->id())), id);
        EXPECT_EQ(task.pronunciations().value(key(element)).fileName, downloadName(element));
        EXPECT_EQ(task.pronunciations().value(key(element)).resourceId, id);
        // The table still gives the download name, but the file itself has moved on to its content
        // id and nothing is left under the old name.
        EXPECT_FALSE(resources().exists(downloadName(element)));
    }
    // Equal texts sound alike and end in one file.
    EXPECT_EQ(oral(hello)->GetSystemPronunciationRes(), oral(same)->GetSystemPronunciationRes());
    EXPECT_NE(oral(hello)->GetSystemPronunciationRes(), oral(other)->GetSystemPronunciationRes());

    // Once packaging has taken the recordings into the store, a second run asks for nothing.
    for (const QString& file : gotten)
        courseware->resourceManager()->add(file, ztc::ResourceLocation::Local);
    // The element with the repeated text can be left out here, because its recording is the same
    // resource as that of the first.
    GetPronunciationsTask again(0, {hello, other});
    int againGotten = 0;
    QObject::connect(&again, &GetPronunciationsTask::gotten, [&] { ++againGotten; });
    ASSERT_EQ(run(again).error, 0);
    // With nothing to fetch the task still succeeds, but it stays silent instead of emitting an
    // empty result.
    EXPECT_EQ(againGotten, 0);
}

TEST_F(GetPronunciations, ATextChangedDuringTheFetchKeepsTheElementsOldRecording)
{
    Element* element = addOral("Before");
    GetPronunciationsTask task(0, {element});
    QHash<Id, QString> gotten;
    QObject::connect(&task, &GetPronunciationsTask::gotten, [&](const QHash<Id, QString>& files) { gotten = files; });
    bool ended = false;
    QObject::connect(&task, &ztcb::Task::finished, [&] { ended = true; });
    task.start();
    // Changed right after start, before the event loop runs again, so the answer for "Before"
    // arrives when the element already says "After".
    oral(element)->SetReferenceText("After");
    ASSERT_TRUE(spinUntil([&] { return ended; }));
    // The fetched file is still reported for the element, yet it is not written into it: the
    // element goes on asking for a recording of its new text.
    EXPECT_TRUE(gotten.contains(element->id()));
    EXPECT_TRUE(oral(element)->NeedRequestPronunciationRes());
}

TEST_F(GetPronunciations, AServiceErrorFailsTheStepAndChangesNothing)
{
    Element* element = addOral("Hello");
    // Replaces the session's sign with one that the service does not accept, so the request is
    // refused.
    session.transport.setAuthentication(RunningPlatform::kTenant, "not-a-sign", {});
    GetPronunciationsTask task(0, {element});
    int gotten = 0;
    QObject::connect(&task, &GetPronunciationsTask::gotten, [&] { ++gotten; });
    const Outcome outcome = run(task);
    EXPECT_EQ(outcome.error, GetPronunciationsTask::kRequestFailed);
    EXPECT_EQ(outcome.message, "Failed to request pronunciation.");
    EXPECT_EQ(gotten, 0);
    EXPECT_TRUE(oral(element)->GetSystemPronunciationRes().empty());
}

TEST_F(GetPronunciations, CancelledWhileTheRequestRunsItChangesNoElementAndLeavesNoFile)
{
    // A speech service on its own port that holds its first answer until the task has been cancelled.
    LoopbackServer service;
    // The handlers run on the server's threads while the test polls from its own, hence the
    // atomics.
    std::atomic<int> requests{0};
    std::atomic<int> answered{0};
    std::atomic<bool> release{false};
    std::atomic<int> downloads{0};
    service->Post(".*tts", [&](const httplib::Request& request, httplib::Response& response) {
        const QJsonArray asked = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).array();
        // Holds back the first request alone; the later fetch passes straight through and gets its
        // answer at once.
        if (++requests == 1) {
            while (!release)
                std::this_thread::yield();
        }
        QJsonArray data;
        for (const QJsonValue& entry : asked) {
            const QString key = entry["key"].toString();
            // Sends back the key of every requested entry with an audio address on this same
            // server, so that a download can be counted below.
            data.append(QJsonObject{{"key", key}, {"url", QString::fromStdString(service.url("/audio/")) + key}});
        }
        response.set_content(QJsonDocument(QJsonObject{{"status", 0}, {"data", data}}).toJson().toStdString(),
                             "application/json");
    });
    service->Get("/audio/.*", [&](const httplib::Request&, httplib::Response& response) {
        ++downloads;
        response.set_content("ID3 not really an mp3", "audio/mpeg");
    });
    // The logger is called once a response has been written, which makes it the sign that the held
    // answer has left the service.
    service->set_logger([&](const httplib::Request&, const httplib::Response&) { ++answered; });
    service.start();
    ztcb::ServiceSettings settings;
    settings.coursewareApiUrl = QString::fromStdString(service.url("/"));
    session.transport.setSettings(settings);

    Element* cancelled = addOral("Never mind");
    Element* later = addOral("Carry on");
    GetPronunciationsTask task(0, {cancelled});
    int gotten = 0;
    QObject::connect(&task, &GetPronunciationsTask::gotten, [&] { ++gotten; });
    task.start();
    ASSERT_TRUE(spinUntil([&] { return requests == 1; }));
    // The order is the point of the test: the request has arrived, the task is cancelled, and then
    // the answer is let go. Released earlier, the answer could be handled by a task that is still
    // running.
    task.terminate();
    release = true;
    ASSERT_TRUE(spinUntil([&] { return answered == 1; }));

    // Sent after the first answer left the service, the next fetch is answered after it too.
    GetPronunciationsTask next(0, {later});
    ASSERT_EQ(run(next).error, 0);
    // The one download belongs to the later element. Had the cancelled task followed its late
    // answer, there would be two.
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(gotten, 0);
    EXPECT_TRUE(oral(cancelled)->GetSystemPronunciationRes().empty());
    EXPECT_FALSE(resources().exists(downloadName(cancelled)));
    EXPECT_FALSE(oral(later)->GetSystemPronunciationRes().empty());
}

TEST(GetPronunciationsStep, InstallsItselfAsThePackagingsPronunciationStep)
{
    GetPronunciationsTask::install();
    QObject parent;
    int calls = 0;
    // The step is made through the hook that install filled, with no elements and without being
    // started. Its parent owns it, so it goes away with the local QObject.
    ztcb::Task* task = PackageCoursewareTask::pronunciationStep({}, &parent, PackageCoursewareTask::FetchPronunciations,
                                                                [&](const QHash<int, QString>&) { ++calls; });
    ASSERT_NE(qobject_cast<GetPronunciationsTask*>(task), nullptr);
    EXPECT_EQ(task->parent(), &parent);
    EXPECT_EQ(task->taskId(), PackageCoursewareTask::FetchPronunciations);
    // Emitting the signal by hand shows that the callback given to the hook is connected to it.
    emit static_cast<GetPronunciationsTask*>(task)->gotten({{1, "a"}});
    EXPECT_EQ(calls, 1);
    // The hook is static and would outlast this test, so it is emptied again for the tests that
    // follow in the same process.
    PackageCoursewareTask::pronunciationStep = nullptr;
}
