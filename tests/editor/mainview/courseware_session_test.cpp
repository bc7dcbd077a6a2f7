// The life of a courseware in the session alone, with a host that answers for the user and no widget at all.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_library.h"
#include "editor/mainview/session/courseware_session.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "model/elements/element_text.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/log_capture.h"
#include "webapi/task.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUndoCommand>

#include <gtest/gtest.h>

#include <utility>

#include <memory>

namespace {

using SaveAnswer = CoursewareSession::Host::SaveAnswer;

/// Answers as the test says and notes what it was asked; tasks run to their end before it returns, as behind a
/// progress window.
class ScriptedHost : public QObject, public CoursewareSession::Host
{
public:
    SaveAnswer askToSaveFirst(Replacement /*replacement*/) override
    {
        asked << QStringLiteral("save first");
        return saveAnswer;
    }
    bool acceptNewerDocument() override { return true; }
    bool chooseTemplate() override
    {
        asked << QStringLiteral("template");
        return templateChosen;
    }
    void warn(const QString& /*title*/, const QString& message) override { warnings << message; }
    void runTask(ztcb::Task& task, const QString& /*title*/, bool /*passTypingBack*/) override
    {
        task.setParent(this);
        QPointer<ztcb::Task> running(&task);
        task.start();
        EXPECT_TRUE(test_support::spinUntil([&] { return !running || !running->isRunning(); }));
    }
    void showWorkspace() override { asked << QStringLiteral("workspace"); }
    void applyCanvasSettings() override { asked << QStringLiteral("canvas"); }
    bool isResourceLibraryOpen() const override { return false; }
    bool keepUnsentWork(const unsent_save::Conflict& conflict) override
    {
        asked << QStringLiteral("unsent");
        conflicts << conflict;
        return keepUnsent;
    }

    bool openPlatformVersionInstead() override
    {
        asked << QStringLiteral("unreadable");
        return platformVersionInstead;
    }

    bool saveOverNewerVersion(int version, const QString& changedAt, const QString& editorName) override
    {
        asked << QStringLiteral("newer %1").arg(version);
        EXPECT_FALSE(changedAt.isEmpty());
        EXPECT_FALSE(editorName.isEmpty());
        return saveOver;
    }

    SaveAnswer saveAnswer = SaveAnswer::Keep;
    bool saveOver = false;
    bool templateChosen = true;
    bool keepUnsent = true;
    bool platformVersionInstead = false;
    QList<unsent_save::Conflict> conflicts;
    QStringList asked;
    QStringList warnings;
};

QString editorFile(const QString& id)
{
    return QDir(courseware_folders::coursewareDir(id, -1)).filePath(QStringLiteral("editor.xml"));
}

class SessionAlone : public testing::Test
{
protected:
    SessionAlone() { test_support::drainEvents(); }

    Courseware& courseware() { return *session.coursewareToEdit(); }

    undo_stack::Scoped stack;
    ScriptedHost host;
    ResourceLibrary library;
    const int widgetsBefore = QApplication::allWidgets().size();
    CoursewareSession session{host, library};
};

TEST_F(SessionAlone, ANewCoursewareIsSavedAndOpensAgainWithoutAnyWidgetOrANameInTheLog)
{
    const LogCapture log;
    UserSettings::instance()->editorUserName = QStringLiteral("Annika Solberg");
    QSignalSpy opened(&session, &CoursewareSession::opened);
    QSignalSpy saved(&session, &CoursewareSession::saveFinished);
    // The lesson opened before was published from its page; a new one has no page to be published from.
    QString& publishUrl = GlobalSettings::instance()->publishUrl;
    publishUrl = QStringLiteral("http://localhost/lessons/earlier");
    session.newCourseware();
    EXPECT_TRUE(std::exchange(publishUrl, QString()).isEmpty());
    EXPECT_EQ(host.asked, (QStringList{"template", "workspace", "canvas"}));
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(courseware().storyCount(), 1);
    courseware().storyAt(0)->newPage(0);
    EXPECT_TRUE(session.isModified());
    EXPECT_FALSE(session.needPackage());

    const QString id = courseware().id();
    EXPECT_TRUE(session.save(false));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved.at(0).at(0).toBool());
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(QFile::exists(editorFile(id)));

    QSignalSpy closing(&session, &CoursewareSession::aboutToClose);
    session.loadCourseware(id, -1);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(courseware().id(), id);
    ASSERT_EQ(courseware().storyCount(), 1);
    EXPECT_EQ(courseware().storyAt(0)->pageCount(), 2);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(UserSettings::instance()->recentCoursewares.value(0).coursewareId, id);
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();

    test_support::drainEvents();
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_FALSE(log.contains("Annika"));
}

TEST_F(SessionAlone, UnsavedWorkGoesOnlyAsTheUserAnswers)
{
    session.newCourseware();
    const QString first = courseware().id();
    ASSERT_TRUE(session.isModified());

    host.saveAnswer = SaveAnswer::Keep;
    EXPECT_FALSE(session.prepareToReplace(QStringLiteral("another")));
    EXPECT_EQ(courseware().id(), first);

    host.saveAnswer = SaveAnswer::Save;
    EXPECT_TRUE(session.prepareToReplace(QStringLiteral("another")));
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(QFile::exists(editorFile(first)));

    courseware().setModified(true);
    host.saveAnswer = SaveAnswer::Discard;
    EXPECT_TRUE(session.prepareToReplace(QStringLiteral("another")));
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(host.asked.count(QStringLiteral("save first")), 3);
}

TEST_F(SessionAlone, ClosingLetsGoOfTheDocumentAndItsUndoSteps)
{
    session.newCourseware();
    courseware().setPackageFlags(1);
    stack.stack().push(new QUndoCommand(QStringLiteral("edit")));
    QSignalSpy closed(&session, &CoursewareSession::closed);
    session.closeCourseware();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(courseware().id().isEmpty());
    EXPECT_EQ(courseware().storyCount(), 0);
    EXPECT_EQ(courseware().packageFlags(), 0u);
    EXPECT_EQ(stack.stack().count(), 0);

    // Without a template chosen nothing is shown, and the courseware stays empty.
    host.templateChosen = false;
    host.asked.clear();
    session.newCourseware();
    EXPECT_EQ(host.asked, QStringList{"template"});
    EXPECT_EQ(courseware().storyCount(), 0);
}

TEST_F(SessionAlone, UndoingBackToTheSavedStepLeavesNothingModified)
{
    session.newCourseware();
    Layer& layer = *courseware().storyAt(0)->findPageAt(0)->layerAt(0);
    stack.stack().push(new undo_cmds::AddElementCommand(layer, QStringLiteral("text")));
    Element& text = *layer.elements().last();
    ASSERT_TRUE(session.save(false));
    ASSERT_FALSE(session.isModified());

    // Typed into the box, which the text step records once the typing ends; its undo keeps the flags as they are.
    const auto type = [&](const char* words) {
        const QString before = QString::fromStdString(text.model()->As<ztc::ElementText>()->GetContent());
        text.model()->As<ztc::ElementText>()->SetContent(words);
        text.setModified(true);
        stack.stack().push(new undo_cmds::ChangeElementTextCommand(text, before, QString::fromLatin1(words), 0, 0));
    };
    type("<p>Rain</p>");
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());
    stack.stack().redo();
    EXPECT_TRUE(session.isModified());
    type("<p>Rain and snow</p>");
    stack.stack().undo();
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());

    // Work kept out of the steps, as a knowledge point's new name is, stays unsaved work at that step.
    courseware().markChangedOutsideUndo();
    type("<p>Hail</p>");
    stack.stack().undo();
    EXPECT_TRUE(session.isModified());

    // Saved again, that step is the stored one.
    stack.stack().redo();
    ASSERT_TRUE(session.save(false));
    type("<p>Hail and sleet</p>");
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());
}

/// A saved courseware of three pages with a text box on the first, and the steps that a teacher takes on it.
class SavedWithSteps : public SessionAlone
{
protected:
    SavedWithSteps()
    {
        session.newCourseware();
        Story& story = *courseware().storyAt(0);
        story.newPage(0);
        story.newPage(0);
        Layer& layer = *story.findPageAt(0)->layerAt(0);
        stack.stack().push(new undo_cmds::AddElementCommand(layer, QStringLiteral("text")));
        text = layer.elements().last();
        goToPage(0);
        EXPECT_TRUE(session.save(false));
        EXPECT_FALSE(session.isModified());
    }

    /// As a click on the page in the page list.
    void goToPage(int index)
    {
        Story& story = *courseware().storyAt(0);
        stack.stack().push(
            new undo_cmds::SetCurrentPageCommand(courseware(), story.id(), story.findPageAt(index)->id()));
    }
    /// As typing in the box: the box changes as the keys arrive, and the step records it once the typing ends.
    void type(const char* words)
    {
        auto* content = text->model()->As<ztc::ElementText>();
        const QString before = QString::fromStdString(content->GetContent());
        content->SetContent(words);
        text->setModified(true);
        stack.stack().push(new undo_cmds::ChangeElementTextCommand(*text, before, QString::fromLatin1(words), 0, 0));
    }
    void expandLayer(bool expanded)
    {
        Page& page = *courseware().storyAt(0)->findPageAt(0);
        stack.stack().push(new undo_cmds::ChangeLayerExpandedCommand(page, page.layerAt(0)->id(), expanded));
    }

    Element* text = nullptr;
};

TEST_F(SavedWithSteps, GoingToPagesBetweenTheSaveAndAnEditUndoneLeavesNothingModified)
{
    goToPage(1);
    goToPage(0);
    EXPECT_FALSE(session.isModified());
    type("<p>Rain</p>");
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());

    // Back past the save through the pages, then to another page in place of the steps undone.
    stack.stack().undo();
    stack.stack().undo();
    goToPage(2);
    type("<p>Snow</p>");
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());
    // The typing redone, and pages gone to after it, are unsaved work.
    stack.stack().redo();
    goToPage(1);
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());
}

TEST_F(SavedWithSteps, AStepThatMarksTheDocumentModifiedStillCounts)
{
    // The expanded state of a layer is stored with the lesson, and its step marks the page modified.
    expandLayer(true);
    EXPECT_TRUE(session.isModified());
    goToPage(1);
    type("<p>Rain</p>");
    stack.stack().undo();
    EXPECT_TRUE(session.isModified());
    stack.stack().undo();
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());
}

TEST_F(SavedWithSteps, MoreStepsThanTheStackKeepsStillFindTheSavedOne)
{
    for (int click = 0; click <= undo_stack::kUndoLimit; ++click)
        goToPage(click % 3);
    ASSERT_EQ(stack.stack().count(), undo_stack::kUndoLimit);
    type("<p>Rain</p>");
    stack.stack().undo();
    EXPECT_FALSE(session.isModified());

    // Once the edit itself has left the stack, nothing leads back to the saved step.
    type("<p>Hail</p>");
    for (int click = 0; click < undo_stack::kUndoLimit; ++click)
        goToPage(click % 3);
    while (stack.stack().canUndo())
        stack.stack().undo();
    EXPECT_TRUE(session.isModified());
}

/// A courseware on a running platform, opened here when it was empty, and a save of two pages written here that was
/// killed before the platform answered.
class SessionOnline : public testing::Test
{
protected:
    SessionOnline()
    {
        resetSettings(platform.url());
        UserSettings& settings = *UserSettings::instance();
        settings.coursewareId = id;
        settings.tenantId = test_support::RunningPlatform::kTenant;
        settings.setUserSign(id, sign);
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = GlobalSettings::instance()->currentUrls().playerUrl;
        transport.setSettings(service);
        transport.setAuthentication(test_support::RunningPlatform::kTenant, sign, {});
        Transport::singleton = &transport;

        unsent_save::acknowledged(id, QString());
        const QString xml = pagesXml(2);
        EXPECT_TRUE(unsent_save::mark(id, xml));
        QFile file(editorFile(id));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
        session = std::make_unique<CoursewareSession>(host, library);
    }
    ~SessionOnline() override { Transport::singleton = nullptr; }

    QString pagesXml(int pages) const
    {
        Courseware saved;
        saved.setId(id);
        saved.newStory(0)->newPage(0);
        while (saved.storyAt(0)->pageCount() < pages)
            saved.storyAt(0)->newPage(0);
        return courseware_util::toEditorXml(saved);
    }
    /// A save from another computer, which the platform takes.
    void saveElsewhere(int pages)
    {
        const QJsonObject body{{"content", pagesXml(pages)}, {"saveMode", "manual"}};
        platform.send("PUT", "/v5/editor_contents/" + id, test_support::RunningPlatform::signedWith(sign),
                      QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    int openedPages()
    {
        QSignalSpy opened(session.get(), &CoursewareSession::opened);
        session->loadCourseware(id, -1);
        EXPECT_TRUE(test_support::spinUntil(opened));
        return session->courseware()->storyCount() == 1 ? session->courseware()->storyAt(0)->pageCount() : -1;
    }
    int localPages() const
    {
        QFile file(editorFile(id));
        Courseware local;
        return file.open(QIODevice::ReadOnly) && courseware_util::openFromXml(local, QString::fromUtf8(file.readAll()))
                   ? local.storyAt(0)->pageCount()
                   : -1;
    }

    test_support::RunningPlatform platform;
    const QString id = platform.createCourseware(QStringLiteral("Birds"));
    const QString sign = platform.sign(id, QStringLiteral("EDIT"));
    Transport transport;
    undo_stack::Scoped stack;
    ScriptedHost host;
    ResourceLibrary library;
    std::unique_ptr<CoursewareSession> session;
};

TEST_F(SessionOnline, ASaveThePlatformNeverTookOpensAsUnsavedWorkWithAWord)
{
    EXPECT_EQ(openedPages(), 2);
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings.value(0).startsWith(QStringLiteral("The last save of this courseware did not reach")))
        << host.warnings.join(", ").toStdString();
    EXPECT_FALSE(host.asked.contains(QStringLiteral("unsent")));
}

TEST_F(SessionOnline, WhenThePlatformMovedOnTheUserKeepsTheWorkHereOnTopOfIt)
{
    saveElsewhere(3);
    host.keepUnsent = true;
    EXPECT_EQ(openedPages(), 2);
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(host.asked.count(QStringLiteral("unsent")), 1);
    ASSERT_EQ(host.conflicts.size(), 1);
    EXPECT_EQ(host.conflicts.at(0).platformVersion, 1);
    EXPECT_TRUE(host.conflicts.at(0).savedHere.isValid());
    EXPECT_TRUE(host.conflicts.at(0).platformChangedAt.isValid());
    // The user knows what was opened; no second word.
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();

    // Opened again before a save, the kept work is the newer one, and nobody is asked twice.
    EXPECT_EQ(openedPages(), 2);
    EXPECT_EQ(host.asked.count(QStringLiteral("unsent")), 1);
    EXPECT_EQ(host.warnings.size(), 1);
    EXPECT_EQ(localPages(), 2);
}

TEST_F(SessionOnline, AnUnsentSaveThatDoesNotReadOffersThePlatformsVersionAndIsKeptEitherWay)
{
    saveElsewhere(3);
    const QString setAside = QDir(courseware_folders::coursewareDir(id, -1)).filePath(unsent_save::kSetAsideName);
    for (const QByteArray& damaged : {QByteArray(), QByteArray("<tyv><courseware")}) {
        SCOPED_TRACE(damaged.isEmpty() ? "an empty file" : "a file that does not parse");
        const auto writeDamaged = [&] {
            EXPECT_TRUE(unsent_save::mark(id, pagesXml(2)));
            QFile file(editorFile(id));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        };
        const auto contentOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
        };
        writeDamaged();

        // Nothing opened: neither the platform's version nor a save goes over the work that may still be in it.
        host.platformVersionInstead = false;
        host.asked.clear();
        host.warnings.clear();
        session->loadCourseware(id, -1);
        ASSERT_TRUE(test_support::spinUntil([&] { return session->courseware()->id().isEmpty(); }));
        EXPECT_EQ(host.asked.count(QStringLiteral("unreadable")), 1) << host.asked.join(", ").toStdString();
        EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();
        EXPECT_TRUE(unsent_save::exists(id));
        EXPECT_EQ(contentOf(editorFile(id)), damaged);

        // The platform's version: it opens, and the file is kept beside it unless it held nothing.
        host.platformVersionInstead = true;
        EXPECT_EQ(openedPages(), 3);
        EXPECT_EQ(host.asked.count(QStringLiteral("unreadable")), 2);
        EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();
        EXPECT_FALSE(session->isModified());
        EXPECT_FALSE(unsent_save::exists(id));
        EXPECT_EQ(localPages(), 3);
        EXPECT_EQ(QFileInfo::exists(setAside), !damaged.isEmpty());
        if (!damaged.isEmpty()) {
            EXPECT_EQ(contentOf(setAside), damaged);
        }
    }
}

TEST_F(SessionOnline, AVersionOpenedToBeLookedAtLeavesNoCopyBehindWhenItCloses)
{
    saveElsewhere(3);
    UserSettings::instance()->previewMode = true;
    const QString copy = courseware_folders::coursewareDir(id, 1);
    const auto view = [&] {
        QSignalSpy opened(session.get(), &CoursewareSession::opened);
        host.warnings.clear();
        session->loadCourseware(id, 1);
        EXPECT_TRUE(test_support::spinUntil(opened));
        EXPECT_EQ(session->courseware()->storyAt(0)->pageCount(), 3);
        // The work kept on this computer is not what is looked at: nothing is said of it, and nothing is unsaved.
        EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();
        EXPECT_FALSE(session->courseware()->isModified());
        EXPECT_TRUE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("editor.xml"))));
    };
    const auto lessonKept = [&] {
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_EQ(localPages(), 2);
        EXPECT_TRUE(unsent_save::exists(id));
    };

    view();
    session->closeCourseware();
    lessonKept();

    // As when its window closes.
    view();
    session.reset();
    lessonKept();
}

TEST_F(SessionOnline, ASaveFromAnOlderVersionThanThePlatformsLatestAsksFirstAndLosesNothing)
{
    // The unsent work here, saved as the first version.
    EXPECT_EQ(openedPages(), 2);
    host.warnings.clear();
    ASSERT_TRUE(session->save(false));
    const auto latest = [&] {
        return platform
            .send("GET", "/v5/editor_contents/versions/" + id, test_support::RunningPlatform::signedWith(sign))
            .data()
            .toArray();
    };
    ASSERT_EQ(latest().size(), 1);
    EXPECT_EQ(session->courseware()->version(), 1);

    // Saved from elsewhere since: the work here is not sent unasked, and kept when the teacher says so.
    saveElsewhere(5);
    const auto edit = [&] {
        Layer& layer = *session->coursewareToEdit()->storyAt(0)->findPageAt(0)->layerAt(0);
        stack.stack().push(new undo_cmds::AddElementCommand(layer, QStringLiteral("text")));
    };
    edit();
    host.saveOver = false;
    session->save(false);
    EXPECT_TRUE(host.asked.contains(QStringLiteral("newer 2"))) << host.asked.join(", ").toStdString();
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(latest().size(), 2);
    // The window holds the work; nothing of it is to come back at the next open as work that did not reach the
    // platform.
    EXPECT_FALSE(unsent_save::exists(id));
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();

    // An automatic save does not go over it either.
    QSignalSpy autoSaveFailed(session.get(), &CoursewareSession::autoSaveFailed);
    session->autoSave();
    EXPECT_TRUE(test_support::spinUntil(autoSaveFailed));
    EXPECT_EQ(latest().size(), 2);

    // Saved as the latest, on top of the other version, which stays.
    host.saveOver = true;
    session->save(false);
    ASSERT_TRUE(test_support::spinUntil([&] { return !session->isModified(); }));
    const QJsonArray versions = latest();
    ASSERT_EQ(versions.size(), 3);
    EXPECT_EQ(versions.at(0)["version"].toInt(), 3);
    EXPECT_EQ(session->courseware()->version(), 3);
    // And the next save builds on it without a question.
    edit();
    host.asked.clear();
    session->save(false);
    ASSERT_TRUE(test_support::spinUntil([&] { return !session->isModified(); }));
    EXPECT_FALSE(host.asked.join(' ').contains(QStringLiteral("newer")));
    EXPECT_EQ(latest().size(), 4);
}

TEST_F(SessionOnline, WhenThePlatformMovedOnTheUserMayTakeThePlatformsVersion)
{
    saveElsewhere(3);
    host.keepUnsent = false;
    EXPECT_EQ(openedPages(), 3);
    EXPECT_EQ(host.asked.count(QStringLiteral("unsent")), 1);
    EXPECT_FALSE(session->isModified());
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join(", ").toStdString();
    EXPECT_FALSE(unsent_save::exists(id));
    EXPECT_EQ(localPages(), 3);
}

} // namespace
