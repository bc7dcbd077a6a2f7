/*
 * Short lookups by id for the undo tests, so that a case names its elements by number and gets the
 * object that holds the id now.
 */
#pragma once

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "tests/editor/undo/support/fixture_courseware.h"

#include <QList>

#include <initializer_list>

#include <gtest/gtest.h>

// The fixture's first page and its base layer, which most layer commands work on.
namespace undo_test::lookups {

constexpr int kPage = 11;
constexpr int kBase = 201;

inline Layer& base(FixtureCourseware& f)
{
    return f.layer(kPage, kBase);
}

inline Element& el(FixtureCourseware& f, int id)
{
    Element* element = f.page(kPage).elementById(id);
    // The failure is reported from this line, so the message carries the id.
    EXPECT_TRUE(element) << "no element " << id;
    return *element;
}

inline QList<Element*> els(FixtureCourseware& f, std::initializer_list<int> ids)
{
    // Keeps the order of the ids; callers index it and compare z values by position.
    QList<Element*> found;
    for (int id : ids)
        found.append(&el(f, id));
    return found;
}

} // namespace undo_test::lookups
