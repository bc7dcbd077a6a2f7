<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>States</name>
    <message><source>normal</source><translation>Normal</translation></message>
    <message><source>hover</source><translation>Hover</translation></message>
    <message><source>pressed</source><translation>Pressed</translation></message>
    <message><source>disabled</source><translation>Disabled</translation></message>
    <message><source>drop</source><translation>Dropped</translation></message>
    <message><source>correct</source><translation>Correct</translation></message>
    <message><source>error</source><translation>Incorrect</translation></message>
    <message><source>dragOver</source><translation>Dragged Over</translation></message>
    <message><source>acceptDrop</source><translation>Ready to Accept</translation></message>
</context>
<context>
    <name>Layer</name>
    <message><source>BaseLayer</source><translation>Base Layer</translation></message>
</context>
<context>
    <name>QObject</name>
    <!-- Kinds of elements; new elements are named after them. -->
    <message><source>arc</source><translation>Arc</translation></message>
    <message><source>arrow</source><translation>Arrow</translation></message>
    <message><source>audio</source><translation>Audio</translation></message>
    <message><source>bidirectionalArrow</source><translation>Double Arrow</translation></message>
    <message><source>bracket</source><translation>Bracket</translation></message>
    <message><source>checkBox</source><translation>Check Box</translation></message>
    <message><source>circle</source><translation>Circle</translation></message>
    <message><source>circle hint</source><translation>Circle Hint</translation></message>
    <message><source>dynamic panel</source><translation>Dynamic Panel</translation></message>
    <message><source>group</source><translation>Group</translation></message>
    <message><source>picture</source><translation>Picture</translation></message>
    <message><source>inputText</source><translation>Input Box</translation></message>
    <message><source>line</source><translation>Line</translation></message>
    <message><source>line segment</source><translation>Line Segment</translation></message>
    <message><source>oneArrowArc</source><translation>Arrow Arc</translation></message>
    <message><source>one arrow line</source><translation>Arrow Line</translation></message>
    <message><source>one segment line</source><translation>Elbow Line</translation></message>
    <message><source>oral</source><translation>Oral Reading</translation></message>
    <message><source>radioButton</source><translation>Radio Button</translation></message>
    <message><source>rectangle</source><translation>Rectangle</translation></message>
    <message><source>rectangle hint</source><translation>Rectangle Hint</translation></message>
    <message><source>round rectangle</source><translation>Rounded Rectangle</translation></message>
    <message><source>round rectangle hint</source><translation>Rounded Rectangle Hint</translation></message>
    <message><source>star</source><translation>Star</translation></message>
    <message><source>summary control</source><translation>Summary</translation></message>
    <message><source>table</source><translation>Table</translation></message>
    <message><source>text</source><translation>Text</translation></message>
    <message><source>triangle</source><translation>Triangle</translation></message>
    <message><source>twoArrowArc</source><translation>Double Arrow Arc</translation></message>
    <message><source>two arrow line</source><translation>Double Arrow Line</translation></message>
    <message><source>two segment line</source><translation>Double Elbow Line</translation></message>
    <message><source>video</source><translation>Video</translation></message>
    <message><source>videoSurface</source><translation>Video Surface</translation></message>
    <message><source>widget</source><translation>Widget</translation></message>
    <message><source>wordpad</source><translation>Writing Pad</translation></message>
    <message><source>digitalInput</source><translation>Number Box</translation></message>
    <!-- Effects and their kinds; "enter" names both the entering kind and the effect that shows at once. -->
    <message><source>none</source><translation>None</translation></message>
    <message><source>fadein</source><translation>Fade In</translation></message>
    <message><source>enter</source><translation>Enter</translation></message>
    <message><source>wipein</source><translation>Wipe In</translation></message>
    <message><source>zoominEnter</source><translation>Zoom In</translation></message>
    <message><source>text_type</source><translation>Typewriter</translation></message>
    <message><source>text_fill</source><translation>Text Fill</translation></message>
    <message><source>spark</source><translation>Flash</translation></message>
    <message><source>rotation</source><translation>Spin</translation></message>
    <message><source>move</source><translation>Move</translation></message>
    <message><source>pop</source><translation>Pop</translation></message>
    <message><source>text_color_changed</source><translation>Text Color</translation></message>
    <message><source>text_underline</source><translation>Underline</translation></message>
    <message><source>text_highlight</source><translation>Highlight</translation></message>
    <message><source>text_bold</source><translation>Bold</translation></message>
    <message><source>text_strikeout</source><translation>Strikethrough</translation></message>
    <message><source>text_italic</source><translation>Italic</translation></message>
    <message><source>fadeout</source><translation>Fade Out</translation></message>
    <message><source>disappear</source><translation>Disappear</translation></message>
    <message><source>zoomoutLeave</source><translation>Zoom Out</translation></message>
    <message><source>out</source><translation>Exit</translation></message>
    <message><source>stress</source><translation>Emphasis</translation></message>
</context>
<context>
    <name>SummaryTemplate</name>
    <message><source>Accuracy</source><translation>Accuracy</translation></message>
    <message><source>Not finished yet</source><translation>Not finished yet</translation></message>
    <message><source>Answer every exercise of the lesson to see your result.</source><translation>Answer every exercise of the lesson to see your result.</translation></message>
</context>
<context>
    <name>Utility</name>
    <!-- Asked when pasted content carries variables of the same names and types as the courseware's. -->
    <message><source>Prompt</source><translation>Variables of the Same Name</translation></message>
    <message><source>Contains same variables, do you merge them?</source><translation>What you paste uses variables with the same names and types as variables of this lesson. Use this lesson's variables? No adds the pasted ones under new names.</translation></message>
</context>
</TS>
