<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcp::ControlBar</name>
    <message>
        <source>Knowledge Point</source>
        <translation>Knowledge points</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>Previous page (Up)</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next page (Down)</translation>
    </message>
    <message>
        <source>Back 5S</source>
        <translation>Back 5 seconds (Left)</translation>
    </message>
    <message>
        <source>Forward 5S</source>
        <translation>Forward 5 seconds (Right)</translation>
    </message>
    <message>
        <source>Evaluate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download for offline study</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Esc Fullscreen</source>
        <translation>Leave full screen (Esc)</translation>
    </message>
    <message>
        <source>C%1Y</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>T%1Y</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>ztcp::SettingWidget</name>
    <message>
        <source>open</source>
        <translation>On</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>0.5X</source>
        <translation>0.5×</translation>
    </message>
    <message>
        <source>0.8X</source>
        <translation>0.8×</translation>
    </message>
    <message>
        <source>1X</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>1.25X</source>
        <translation>1.25×</translation>
    </message>
    <message>
        <source>1.5X</source>
        <translation>1.5×</translation>
    </message>
    <message>
        <source>2X</source>
        <translation>2×</translation>
    </message>
</context>
<context>
    <name>ztcp::PlayerView</name>
    <message>
        <source>Please complete the interaction first?</source>
        <translation>There is an interaction to complete before that point.</translation>
    </message>
    <message>
        <source>Later on</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Open Floating</source>
        <translation>Show the floating video</translation>
    </message>
    <message>
        <source>Close Floating</source>
        <translation>Hide the floating video</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Show the floating video</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Hide the floating video</translation>
    </message>
</context>
<context>
    <name>ztcp::KnowledgePointItemWidget</name>
    <message>
        <source>Please finish exercises first.</source>
        <translation>Please finish the exercises first.</translation>
    </message>
</context>
</TS>
