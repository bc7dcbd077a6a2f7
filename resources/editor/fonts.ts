<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
  <context>
    <name>font_subset</name>
    <message>
      <source>Unsupported font file, please convert to ttf file and try again.</source>
      <translation>A font is not a TrueType file. Convert it to .ttf and try again.</translation>
    </message>
    <message>
      <source>Can't subset font.</source>
      <translation>A font could not be prepared for publishing:</translation>
    </message>
  </context>
</TS>
