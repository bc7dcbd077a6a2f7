/*
 * Builds a shown media list over a test document, with the media engine running around both. The
 * library is filled before the view is made, so the view starts from existing entries; later
 * changes go to the library and the view has to follow them. Tests compare the names in the
 * library with the names on the items to see that it did.
 */
#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "media/media_engine.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/screenshots.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace media_list_test {

/// The media layer, for as long as a test lives.
struct MediaEngine
{
    // A constructor cannot use the ASSERT macros, which return, so a failed start is recorded and
    // the test runs on.
    MediaEngine() { EXPECT_TRUE(ztcm::MediaEngine::init({})); }
    ~MediaEngine() { ztcm::MediaEngine::uninit(); }
};

/// The list over a small courseware whose library holds the named audio entries, 2000 ms each, of resources that
/// have no file; shown 900 pixels wide.
struct MediaList
{
    explicit MediaList(const QStringList& names = {"A", "B", "C"})
    {
        EXPECT_TRUE(useEditorStyle());
        for (const QString& name : names)
            addEntry(name);
        makeView();
    }

    // Called again, it builds the new view before the old one is destroyed.
    void makeView()
    {
        const TimeCalculator calculator{[](qint64 ms) { return int(ms / 20); }, [](int px) { return qint64(px) * 20; }};
        view = std::make_unique<MediaResourceListView>(&document.courseware(), calculator);
        view->resize(900, 60);
        EXPECT_TRUE(test_support::showAndActivate(*view));
    }

    MediaResourceManager& library() { return *document.courseware().mediaResourceManager(); }

    // Adds behind the present entries and without an undo command, so the undo stack of a new list
    // is still empty.
    void addEntry(const QString& name, ztc::MediaType type = ztc::MediaType::Audio, const QString& resource = "res")
    {
        ztc::MediaResource entry = builder::Slice(resource.toStdString(), 0, 2000, type);
        entry.genRes.clear();
        entry.name = name.toStdString();
        library().add(entry);
    }

    QStringList libraryNames()
    {
        QStringList names;
        for (int i = 0; i < library().count(); ++i)
            names << library().at(i).name();
        return names;
    }

    /// The full names of the items, in their order on screen.
    QStringList itemNames() const
    {
        QStringList names;
        // Starting at -1 lets the first item stand at x 0. Items that share an x fail the check,
        // so pending layout work has to run before this is called.
        int lastX = -1;
        for (const MediaResourceListViewItem* item : view->items()) {
            EXPECT_GT(item->x(), lastX) << "out of order: " << item->toolTip().toStdString();
            lastX = item->x();
            names << item->toolTip();
        }
        return names;
    }

    MediaResourceListViewItem& item(int index) { return *view->items().at(index); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // view goes before its document and the engine goes last.
    MediaEngine engine;
    list_test::ListDocument document;
    std::unique_ptr<MediaResourceListView> view;
};

} // namespace media_list_test
