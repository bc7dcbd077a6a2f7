<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PageSettingsWidget</name>
    <message><source>Format</source><translation>Format</translation></message>
    <message><source>Effect</source><translation>Effects</translation></message>
    <message><source>Trigger</source><translation>Triggers</translation></message>
</context>
<context>
    <name>PropertyZOrderWidget</name>
    <message><source>Frame</source><translation>Stacking</translation></message>
    <message><source>Up</source><translation>Bring Forward</translation></message>
    <message><source>Down</source><translation>Send Backward</translation></message>
    <message><source>Top</source><translation>Bring to Front</translation></message>
    <message><source>Bottom</source><translation>Send to Back</translation></message>
</context>
<context>
    <name>PagePropertyWidget</name>
    <message><source>Background</source><translation>Background</translation></message>
    <message><source>Color</source><translation>Colour</translation></message>
    <message><source>Picture</source><translation>Picture</translation></message>
    <message><source>Background Color</source><translation>Background colour</translation></message>
    <message><source>Apply to All</source><translation>Apply to All Pages</translation></message>
    <message><source>is_visible</source><translation>Shown in the player</translation></message>
    <message><source>visible</source><translation>Visible</translation></message>
    <message><source>invisible</source><translation>Hidden</translation></message>
    <message><source>Show Settings</source><translation>Display</translation></message>
    <message><source>Control Settings</source><translation>Player Controls</translation></message>
    <message><source>Prohibit Skip Page</source><translation>Don’t let learners skip this page</translation></message>
    <message><source>PipEnabled</source><translation>Hide the small video</translation></message>
    <message><source>RecordLeavingState</source><translation>Record its state as the learner leaves</translation></message>
    <message><source>PlayPauseDiabled</source><translation>Disable play and pause</translation></message>
    <message><source>PageBackwardDiabled</source><translation>Disable going to the previous page</translation></message>
    <message><source>PageForwardDiabled</source><translation>Disable going to the next page</translation></message>
    <message><source>SeekDiabled</source><translation>Disable the progress bar</translation></message>
    <message><source>Hide All Control</source><translation>Hide all player controls</translation></message>
    <message><source>Select Canvas Background Image</source><translation>Choose a Background Picture</translation></message>
</context>
<context>
    <name>PropertyLayoutWidget</name>
    <message><source>position</source><translation>Position</translation></message>
    <message><source>size</source><translation>Size</translation></message>
    <message><source>W</source><translation>W</translation></message>
    <message><source>H</source><translation>H</translation></message>
    <message><source>opacity</source><translation>Opacity</translation></message>
    <message><source>rotation</source><translation>Rotation</translation></message>
    <message><source>degree</source><translation>°</translation></message>
    <message><source>flip</source><translation>Flip</translation></message>
    <message><source>flip horizontal</source><translation>Flip horizontally</translation></message>
    <message><source>flip vertical</source><translation>Flip vertically</translation></message>
    <message><source>clipping</source><translation>Crop</translation></message>
    <message><source>rectangle clipping</source><translation>Crop to a rectangle</translation></message>
    <message><source>round rectangle clipping</source><translation>Crop to a rounded rectangle</translation></message>
    <message><source>ellipse clipping</source><translation>Crop to an ellipse</translation></message>
</context>
<context>
    <name>LayoutElementsWidget</name>
    <message><source>Align Left</source><translation>Align left edges</translation></message>
    <message><source>Align Horz Center</source><translation>Align horizontal centres</translation></message>
    <message><source>Align Right</source><translation>Align right edges</translation></message>
    <message><source>Align Top</source><translation>Align top edges</translation></message>
    <message><source>Align Vert Center</source><translation>Align vertical centres</translation></message>
    <message><source>Align Bottom</source><translation>Align bottom edges</translation></message>
    <message><source>Horz Equal Space</source><translation>Space evenly across</translation></message>
    <message><source>Vert Equal Space</source><translation>Space evenly down</translation></message>
</context>
<context>
    <name>PropertyTextWidget</name>
    <message><source>Frame</source><translation>Text</translation></message>
    <message><source>Color</source><translation>Text colour</translation></message>
    <message><source>Bold</source><translation>Bold</translation></message>
    <message><source>Italic</source><translation>Italic</translation></message>
    <message><source>Underline</source><translation>Underline</translation></message>
    <message><source>StrickOut</source><translation>Strikethrough</translation></message>
    <message><source>Superscript</source><translation>Superscript</translation></message>
    <message><source>Subscript</source><translation>Subscript</translation></message>
    <message><source>Align Left</source><translation>Align left</translation></message>
    <message><source>Align Center</source><translation>Centre</translation></message>
    <message><source>Align Right</source><translation>Align right</translation></message>
    <message><source>Align Justify</source><translation>Justify</translation></message>
    <message><source>Split</source><translation>Split into one text per line</translation></message>
    <message><source>Merge</source><translation>Merge into one text</translation></message>
    <message><source>upper font size</source><translation>Larger text</translation></message>
    <message><source>lower font size</source><translation>Smaller text</translation></message>
    <message><source>adjust height</source><translation>Grow downwards with the text</translation></message>
    <message><source>adjust width and height</source><translation>Fit the box to the text</translation></message>
    <message><source>multi</source><translation>×</translation></message>
    <message><source>textarea</source><translation>Fixed-size text area</translation></message>
</context>
<context>
    <name>PropertyShapeWidget</name>
    <message><source>Fill</source><translation>Fill</translation></message>
    <message><source>Border</source><translation>Border</translation></message>
    <message><source>Radius</source><translation>Corners</translation></message>
</context>
<context>
    <name>PropertyLineStyleWidget</name>
    <message><source>Border</source><translation>Line</translation></message>
</context>
<context>
    <name>PropertyPenStyleWidget</name>
    <message><source>Pen</source><translation>Pen</translation></message>
</context>
<context>
    <name>PropertyBackgroundBorderWidget</name>
    <message><source>Fill</source><translation>Fill</translation></message>
    <message><source>Border</source><translation>Border</translation></message>
</context>
<context>
    <name>PropertyPictureWidget</name>
    <message><source>Frame</source><translation>Picture</translation></message>
    <message><source>NoneShadow</source><translation>No shadow</translation></message>
    <message><source>NormalShadow</source><translation>Drop shadow</translation></message>
    <message><source>RollShadow</source><translation>Curled shadow</translation></message>
    <message><source>WhiteShadow</source><translation>White frame</translation></message>
    <message><source>Enlargeable</source><translation>Learners can enlarge the picture</translation></message>
</context>
<context>
    <name>PropertyAudioWidget</name>
    <message><source>Frame</source><translation>Audio</translation></message>
    <message><source>show progress</source><translation>Show the progress bar</translation></message>
</context>
<context>
    <name>PropertyVideoWidget</name>
    <message><source>auto flip</source><translation>Next page when the video ends</translation></message>
    <message><source>Control bar visible</source><translation>Show the video controls</translation></message>
</context>
<context>
    <name>PictureChoice</name>
    <message><source>Images (*.png *.jpg *.jpeg)</source><translation>Pictures (*.png *.jpg *.jpeg)</translation></message>
    <message><source>Upload Failed</source><translation>Picture Too Large</translation></message>
    <message><source>Please upload a picture no bigger than 5M</source><translation>Please choose a picture of 5 MB or less.</translation></message>
    <message><source>Ok</source><translation>OK</translation></message>
    <message><source>Unsupported file format, Please try another file.</source><translation>This file is not a picture that can be used. Please choose another file.</translation></message>
    <message><source>The picture could not be added to the courseware's resources.</source><translation>The picture could not be added to the lesson’s files.</translation></message>
</context>
<context>
    <name>PropertyWordpadWidget</name>
    <message><source>Background</source><translation>Background</translation></message>
    <message><source>Select...</source><translation>Choose…</translation></message>
    <message><source>Clear</source><translation>Remove</translation></message>
    <message><source>Select Background Image</source><translation>Choose a Background Picture</translation></message>
</context>
<context>
    <name>PropertySummaryControlWidget</name>
    <message><source>show accuracy</source><translation>Show the learner’s accuracy</translation></message>
</context>
<context>
    <name>PropertyWidgetWidget</name>
    <message><source>pause on display</source><translation>Pause playback while it shows</translation></message>
</context>
<context>
    <name>PropertyInputWidget</name>
    <message><source>Font size</source><translation>Text size</translation></message>
    <message><source>Word Limit</source><translation>Character limit</translation></message>
    <message><source>Placeholder Text</source><translation>Hint text</translation></message>
    <message><source>No limit</source><translation>No limit</translation></message>
    <message><source>None</source><translation>None</translation></message>
</context>
<context>
    <name>PropertyTableWidget</name>
    <message><source>Frame</source><translation>Table</translation></message>
    <message><source>行数</source><translation>Rows</translation></message>
    <message><source>列数</source><translation>Columns</translation></message>
    <message><source>行高</source><translation>Height</translation></message>
    <message><source>列宽</source><translation>Width</translation></message>
</context>
<context>
    <name>PropertyTableBorderWidget</name>
    <message><source>Frame</source><translation>Cell borders</translation></message>
    <message><source>填充</source><translation>Fill</translation></message>
    <message><source>描边</source><translation>Border</translation></message>
    <message><source>none</source><translation>None</translation></message>
    <message><source>AllBorders</source><translation>All borders</translation></message>
    <message><source>OuterBorders</source><translation>Outer borders</translation></message>
    <message><source>InnerBorders</source><translation>Inner borders</translation></message>
    <message><source>NoneBorder</source><translation>No borders</translation></message>
    <message><source>Slash</source><translation>Diagonal from the top left</translation></message>
    <message><source>Backslash</source><translation>Diagonal from the top right</translation></message>
</context>
<context>
    <name>PropertyDynamicPanelWidget</name>
    <message><source>Closable</source><translation>Learners can close it</translation></message>
    <message><source>Movable</source><translation>Learners can move it</translation></message>
</context>
<context>
    <name>DynamicPanelEditor</name>
    <message><source>DynamicPanelEditor</source><translation>Dynamic Panel</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>States</source><translation>States</translation></message>
    <message><source>add</source><translation>Add a state</translation></message>
    <message><source>del</source><translation>Delete the state</translation></message>
    <message><source>copy</source><translation>Copy the state</translation></message>
    <message><source>up</source><translation>Move up</translation></message>
    <message><source>down</source><translation>Move down</translation></message>
    <message><source>edit</source><translation>Edit the state’s page</translation></message>
    <message><source>rename</source><translation>Rename the state</translation></message>
    <message><source>State</source><translation>State</translation></message>
    <message><source>Name cannot be same.</source><translation>Another element on this layer already has that name.</translation></message>
    <message><source>Delete state</source><translation>Delete State</translation></message>
    <message><source>Are you sure to delete this state?</source><translation>Delete this state and its page?</translation></message>
</context>
</TS>
