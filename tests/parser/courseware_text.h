/*
 * Writes a whole courseware as text and reads it back, with the dialect choosing between the
 * editor's parser and the player's. Both directions of reading use the factories shared by the
 * test builder.
 */
#pragma once

#include "parser/editor_parser.h"
#include "parser/player_parser.h"
#include "parser/xml_document.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// Between whole coursewares and their text, in either dialect.
namespace courseware_text {

using ztcparser::Dialect;

inline std::string Write(ztc::Courseware& courseware, Dialect dialect)
{
    return dialect == Dialect::Editor ? ztcparser::EditorParser::SerializeCourseware(courseware)
                                      : ztcparser::PlayerParser::SerializeCourseware(courseware);
}

inline int Parse(const char* text, ztc::Courseware& courseware, Dialect dialect)
{
    return dialect == Dialect::Editor
               ? ztcparser::EditorParser::ParseCourseware(text, courseware, builder::Factories())
               : ztcparser::PlayerParser::ParseCourseware(text, courseware, builder::Factories());
}

/// For a text that must be accepted.
inline std::unique_ptr<ztc::Courseware> Read(const std::string& text, Dialect dialect)
{
    auto courseware = std::make_unique<ztc::Courseware>(&builder::Factories());
    // A refused text records a failure without ending the test, so the caller still gets a
    // courseware object and never a null pointer.
    EXPECT_EQ(Parse(text.c_str(), *courseware, dialect), ztcparser::kParseOk);
    return courseware;
}

} // namespace courseware_text
