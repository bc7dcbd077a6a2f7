#!/usr/bin/python3
"""Checks a subset against its source font with fontTools, as other programs will read it.

Usage: check_subset.py SOURCE SUBSET CHARACTERS-FILE
SOURCE is a font or a collection, of which the first font counts; CHARACTERS-FILE holds the requested characters in
UTF-8. Every table must parse, every requested character that the source maps must be mapped, and every mapped
character must be drawn and advanced as in the source. Prints each fault found and exits 1 when there is any.
"""

import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont


def drawing(font, glyph_name):
    glyphs = font.getGlyphSet()
    pen = DecomposingRecordingPen(glyphs)
    glyphs[glyph_name].draw(pen)
    return pen.value


def coverage_value(table, attribute, glyph_name):
    """The entry of a coverage-indexed MATH list for the glyph, or None."""
    records = getattr(table, attribute, None)
    if records is None or glyph_name not in records.Coverage.glyphs:
        return None
    values = getattr(records, attribute.replace("Info", "") + "Value", None) or getattr(records, "TopAccentAttachment")
    return values[records.Coverage.glyphs.index(glyph_name)].Value


def glyph_facts(font, glyph_name):
    """What the tables beside the outlines say of a glyph: its bitmaps, vertical origin and math metrics."""
    facts = {}
    if "EBDT" in font:
        for index, strike in enumerate(font["EBDT"].strikeData):
            if glyph_name in strike:
                facts[f"bitmap {index}"] = strike[glyph_name].imageData
    if "VORG" in font:
        facts["vertical origin"] = font["VORG"][glyph_name]
    if "MATH" in font and font["MATH"].table.MathGlyphInfo:
        info = font["MATH"].table.MathGlyphInfo
        facts["italics correction"] = coverage_value(info, "MathItalicsCorrectionInfo", glyph_name)
        facts["top accent"] = coverage_value(info, "MathTopAccentAttachment", glyph_name)
    return facts


def main(source_path, subset_path, characters_path):
    with open(characters_path, encoding="utf-8") as characters_file:
        requested = {ord(character) for character in characters_file.read()}
    source = TTFont(source_path, fontNumber=0)
    subset = TTFont(subset_path)
    faults = []

    for tag in subset.keys():
        if tag == "GlyphOrder":
            continue
        try:
            subset[tag]
        except Exception as error:  # fontTools raises many kinds for damaged tables
            faults.append(f"table {tag!r} does not parse: {error}")

    source_map = source.getBestCmap()
    subset_map = subset.getBestCmap() or {}
    expected = {code for code in requested if code in source_map and code <= 0xFFFF}
    if not expected <= set(subset_map):
        faults.append(f"the cmap leaves out {sorted(expected - set(subset_map))}")
    # Characters that share a kept glyph are mapped too, and must reach the same glyph as in the source.
    if not set(subset_map) <= set(source_map):
        faults.append(f"the cmap maps {sorted(set(subset_map) - set(source_map))}, which the source does not")

    for code in sorted(set(subset_map) & set(source_map)):
        source_glyph, subset_glyph = source_map[code], subset_map[code]
        if drawing(subset, subset_glyph) != drawing(source, source_glyph):
            faults.append(f"U+{code:04X} is drawn otherwise")
        if subset["hmtx"][subset_glyph][0] != source["hmtx"][source_glyph][0]:
            faults.append(f"U+{code:04X} advances otherwise")
        subset_facts = glyph_facts(subset, subset_glyph)
        source_facts = glyph_facts(source, source_glyph)
        for fact, value in subset_facts.items():
            if source_facts.get(fact) != value:
                faults.append(f"U+{code:04X} has another {fact}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
