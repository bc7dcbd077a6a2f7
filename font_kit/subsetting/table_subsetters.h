#pragma once

#include "font_kit/tables/cmap_table_builder.h"

#include <set>

namespace ztfont {

class Subsetter;

/// Rebuilds some tables for the glyphs that a subsetter keeps.
class TableSubsetter
{
public:
    virtual ~TableSubsetter() = default;

    virtual std::set<Tag> TagsHandled() const = 0;
    /// False when it built nothing, so that the source's tables are to be copied.
    virtual bool Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const = 0;
};

class HorizontalMetricsTableSubsetter : public TableSubsetter
{
public:
    std::set<Tag> TagsHandled() const override { return {tag::kHmtx, tag::kHhea}; }
    bool Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const override;
};

class PostScriptTableSubsetter : public TableSubsetter
{
public:
    std::set<Tag> TagsHandled() const override { return {tag::kPost}; }
    bool Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const override;
};

class GlyphTableSubsetter : public TableSubsetter
{
public:
    std::set<Tag> TagsHandled() const override { return {tag::kGlyf, tag::kLoca}; }
    bool Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const override;
};

class RenumberingCMapTableSubsetter : public TableSubsetter
{
public:
    std::set<Tag> TagsHandled() const override { return {tag::kCmap}; }
    bool Subset(const Subsetter& subsetter, const Font& font, Font::Builder& builder) const override;

    /// Every code up to U+FFFF whose glyph is kept, with that glyph's new id.
    static CharacterMapping computeMapping(const Subsetter& subsetter, const Font& font);
};

} // namespace ztfont
