<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>InputDialog</name>
    <message><source>Ok</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>Menu</name>
    <message><source>paste options:</source><translation>Paste options:</translation></message>
    <message><source>Paste target format.</source><translation>Match the surrounding format</translation></message>
    <message><source>Paste source format.</source><translation>Keep the source format</translation></message>
    <message><source>Paste unformat.</source><translation>Paste as plain text</translation></message>
</context>
<context>
    <name>PasteMenu</name>
    <message><source>Form</source><translation>Paste Options</translation></message>
    <message><source>粘贴选项:</source><translation>Paste options:</translation></message>
    <message><source>Target Format</source><translation>Match the surrounding format</translation></message>
    <message><source>Source Format</source><translation>Keep the source format</translation></message>
    <message><source>None Format</source><translation>Paste as plain text</translation></message>
</context>
<context>
    <name>ColorFillFrame</name>
    <message><source>Select...</source><translation>Choose…</translation></message>
    <message><source>Substitute...</source><translation>Change…</translation></message>
</context>
<context>
    <name>ScaleEdit</name>
    <message><source>Auto</source><translation>Fit to Window</translation></message>
    <message><source>Auto Center</source><translation>Centre in Window</translation></message>
</context>
<context>
    <name>TimeEdit</name>
    <message><source>Format: [[Minutes:]Seconds.]Milliseconds</source><translation>Format: [[minutes:]seconds.]tenths of a second</translation></message>
</context>
<context>
    <name>ExpandableWidget</name>
    <message><source>Collapse</source><translation>Collapse</translation></message>
    <message><source>Expand</source><translation>Expand</translation></message>
</context>
<context>
    <name>ColorListDialog</name>
    <message><source>Confirm</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>TaskTimeDialog</name>
    <message><source>Left: %1S</source><translation>About %1 s left</translation></message>
    <message><source>Left: %1M%2S</source><translation>About %1 min %2 s left</translation></message>
</context>
<context>
    <name>FontDownloadRow</name>
    <message><source>Install failed.</source><translation>The font could not be installed.</translation></message>
    <message><source>Download failed.</source><translation>The font could not be downloaded.</translation></message>
</context>
<context>
    <name>FontSeriesComboBox</name>
    <message><source>recommend font</source><translation>Available to download</translation></message>
    <message><source>disabled font</source><translation>Not available</translation></message>
</context>
<context>
    <name>ColorWidget</name>
    <message><source>主题颜色</source><translation>Theme Colours</translation></message>
    <message><source>收藏颜色</source><translation>Saved Colours</translation></message>
    <message><source>更多颜色</source><translation>More Colours</translation></message>
    <message><source>opacity</source><translation>Opacity</translation></message>
    <message><source>Edit theme colors</source><translation>Edit Theme Colours</translation></message>
    <message><source>Transparent</source><translation>No colour</translation></message>
    <message><source>Pick a colour from the screen</source><translation>Pick a colour from the screen</translation></message>
    <message><source>Save the current colour</source><translation>Save the current colour</translation></message>
</context>
</TS>
