/*
 * Tests the comparison that the undo tests rest on, in both directions: leftovers of undo must
 * give the same text, a real change another one. The documents are altered directly, without
 * commands.
 */
#include "tests/editor/undo/support/same_document.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "model/layer.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/fixture_courseware.h"

#include <gtest/gtest.h>

using undo_test::sameDocument;
using undo_test::sameText;

TEST(SameDocument, IgnoresWhatUndoMayLeaveOtherwise)
{
    undo_test::FixtureCourseware fixture;
    Courseware& courseware = fixture.courseware();
    Page& page = fixture.page(11);
    const QString start = sameDocument(courseware);
    EXPECT_TRUE(sameText(start, sameDocument(courseware))) << "taking it changes the document";

    // A layer put back at the end of the list, gaps in z values, a resource that stays.
    std::unique_ptr<ztc::Layer> copy(fixture.layer(11, 201).model()->Clone());
    page.remveLayersByIds({201});
    page.addLayer(std::move(copy), false);
    // Ranks 4 and 9 become 0 and 1, with 201 still below 202 as at the start. The swapped values
    // further down give 201 rank 1, which must show.
    page.setLayersZValues({{201, 4}, {202, 9}});
    courseware.model()->GetResources().Add("extra", "png", "extra", "", 1, "", "image", ztc::ResourceLocation::Local);
    EXPECT_TRUE(sameText(start, sameDocument(courseware)));

    page.setLayersZValues({{201, 9}, {202, 4}});
    EXPECT_FALSE(sameText(start, sameDocument(courseware))) << "the order of the layers counts";
}

TEST(SameDocument, SeesAChangeOfAnyElement)
{
    undo_test::FixtureCourseware fixture;
    const QString start = sameDocument(fixture.courseware());
    // Page 31 is shown only inside panel 107, so this proves that nested pages reach the text.
    fixture.page(31).layerAt(0)->setName(QStringLiteral("Panel"));
    EXPECT_FALSE(sameText(start, sameDocument(fixture.courseware())));
}
