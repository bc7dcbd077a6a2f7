/*
 * Checks which values the player settings accept from JSON and write back, and how a line index
 * selects a resource address.
 */
#include "player/core/player_settings.h"

#include <gtest/gtest.h>

using ztcp::PlayerSettings;

TEST(PlayerSettings, TakesOnlyUsableValuesFromJson)
{
    // Pairs of given and kept text. An array instead of an object leaves KnowledgeTip false, while
    // an empty object gives true. A speed of 0.11 or 2 is kept, but 0.1 and 2.00001 fall back to
    // 1; an index of 2 is kept, but -1 and 3 fall back to 0.
    const std::pair<const char*, const char*> cases[] = {
        {"", R"({"KnowledgeTip":false,"playerUrlIndex":0,"speed":1})"},
        {"[2]", R"({"KnowledgeTip":false,"playerUrlIndex":0,"speed":1})"},
        {"{}", R"({"KnowledgeTip":true,"playerUrlIndex":0,"speed":1})"},
        {R"({"speed":2,"playerUrlIndex":2,"KnowledgeTip":false})",
         R"({"KnowledgeTip":false,"playerUrlIndex":2,"speed":2})"},
        {R"({"speed":0.11,"playerUrlIndex":-1})", R"({"KnowledgeTip":true,"playerUrlIndex":0,"speed":0.11})"},
        {R"({"speed":0.1,"playerUrlIndex":3})", R"({"KnowledgeTip":true,"playerUrlIndex":0,"speed":1})"},
        {R"({"speed":2.00001})", R"({"KnowledgeTip":true,"playerUrlIndex":0,"speed":1})"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(PlayerSettings(given).serialize().toStdString(), kept) << given;
}

TEST(PlayerSettings, LinesWithoutAnAddressUseTheFirst)
{
    PlayerSettings settings;
    settings.setResourceServiceURLs({"a", "b"});
    settings.setServiceLineIndex(1);
    EXPECT_EQ(settings.resourceServiceURL(), "b");
    EXPECT_EQ(settings.resourceServiceURL(2), "a");
    EXPECT_TRUE(settings.resourceServiceURL(3).isEmpty());

    // After an empty list the current line, 1, resolves to "a" rather than to nothing.
    settings.setResourceServiceURLs({});
    EXPECT_EQ(settings.resourceServiceURL(), "a");
    settings.setServiceLineIndex(-4);
    EXPECT_TRUE(settings.resourceServiceURL().isEmpty());
}
