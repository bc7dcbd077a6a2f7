<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UndoSteps</name>
    <message><source>Move</source><translation>Move</translation></message>
    <message><source>Resize</source><translation>Resize</translation></message>
    <message><source>Rotate</source><translation>Rotate</translation></message>
    <message><source>Opacity</source><translation>Opacity Change</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Flip</source><translation>Flip</translation></message>
    <message><source>Crop</source><translation>Crop</translation></message>
    <message><source>Text Format</source><translation>Text Format</translation></message>
    <message><source>Format</source><translation>Format Change</translation></message>
    <message><source>Insert</source><translation>Insert</translation></message>
    <message><source>Insert Table</source><translation>Insert Table</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Typing</source><translation>Typing</translation></message>
    <message><source>Cell Text</source><translation>Typing in a Cell</translation></message>
    <message><source>Clear Cells</source><translation>Clear Cells</translation></message>
    <message><source>Cut Cells</source><translation>Cut Cells</translation></message>
    <message><source>Paste Cells</source><translation>Paste Cells</translation></message>
    <message><source>Resize Columns</source><translation>Resize Columns</translation></message>
    <message><source>Resize Rows</source><translation>Resize Rows</translation></message>
    <message><source>Insert Columns</source><translation>Insert Columns</translation></message>
    <message><source>Insert Rows</source><translation>Insert Rows</translation></message>
    <message><source>Delete Columns</source><translation>Delete Columns</translation></message>
    <message><source>Delete Rows</source><translation>Delete Rows</translation></message>
    <message><source>Merge Cells</source><translation>Merge Cells</translation></message>
    <message><source>Split Cells</source><translation>Split Cells</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>Ungroup</source><translation>Ungroup</translation></message>
    <message><source>Arrange</source><translation>Arrange</translation></message>
    <message><source>New Page</source><translation>New Page</translation></message>
    <message><source>Delete Pages</source><translation>Delete Pages</translation></message>
    <message><source>Move Pages</source><translation>Move Pages</translation></message>
    <message><source>Paste Pages</source><translation>Paste Pages</translation></message>
    <message><source>Add Effect</source><translation>Add Effect</translation></message>
    <message><source>Add Knowledge Point</source><translation>Add Knowledge Point</translation></message>
    <message><source>Add States</source><translation>Add States</translation></message>
    <message><source>Add Text Style</source><translation>Add Text Style</translation></message>
    <message><source>Add Timer</source><translation>Add Timer</translation></message>
    <message><source>Add Trigger</source><translation>Add Trigger</translation></message>
    <message><source>Add to Library</source><translation>Add to Library</translation></message>
    <message><source>Choose Layer</source><translation>Choose Layer</translation></message>
    <message><source>Clear Narration</source><translation>Clear Narration</translation></message>
    <message><source>Copy State</source><translation>Copy State</translation></message>
    <message><source>Copy to States</source><translation>Copy to States</translation></message>
    <message><source>Default State</source><translation>Set Default State</translation></message>
    <message><source>Delete Actions</source><translation>Delete Actions</translation></message>
    <message><source>Delete Cases</source><translation>Delete Cases</translation></message>
    <message><source>Delete Clips</source><translation>Delete Clips</translation></message>
    <message><source>Delete Effects</source><translation>Delete Effects</translation></message>
    <message><source>Delete Knowledge Points</source><translation>Delete Knowledge Points</translation></message>
    <message><source>Delete Layers</source><translation>Delete Layers</translation></message>
    <message><source>Delete State</source><translation>Delete State</translation></message>
    <message><source>Delete Story</source><translation>Delete Story</translation></message>
    <message><source>Delete Text Style</source><translation>Delete Text Style</translation></message>
    <message><source>Delete Timer</source><translation>Delete Timer</translation></message>
    <message><source>Delete Triggers</source><translation>Delete Triggers</translation></message>
    <message><source>Delete from Library</source><translation>Delete from Library</translation></message>
    <message><source>Duplicate</source><translation>Duplicate</translation></message>
    <message><source>Edit Exercise</source><translation>Edit Exercise</translation></message>
    <message><source>Edit Points</source><translation>Edit Points</translation></message>
    <message><source>Edit State</source><translation>Edit State</translation></message>
    <message><source>Edit Trigger</source><translation>Edit Trigger</translation></message>
    <message><source>Edit Variables</source><translation>Edit Variables</translation></message>
    <message><source>Effect Settings</source><translation>Effect Settings</translation></message>
    <message><source>Draw Path</source><translation>Draw Motion Path</translation></message>
    <message><source>Move Path</source><translation>Move Motion Path</translation></message>
    <message><source>Move Path End</source><translation>Move Motion Path End</translation></message>
    <message><source>Move Path Point</source><translation>Move Motion Path Point</translation></message>
    <message><source>Letter Range</source><translation>Effect Letter Range</translation></message>
    <message><source>Effect Time</source><translation>Effect Start Time</translation></message>
    <message><source>End State Editing</source><translation>End State Editing</translation></message>
    <message><source>Expand or Collapse Layer</source><translation>Expand or Collapse Layer</translation></message>
    <message><source>Go to Page</source><translation>Go to Page</translation></message>
    <message><source>Check</source><translation>Check</translation></message>
    <message><source>Uncheck</source><translation>Uncheck</translation></message>
    <message><source>Build radio group</source><translation>Group as One Choice</translation></message>
    <message><source>Hide</source><translation>Hide</translation></message>
    <message><source>Hide Layer</source><translation>Hide Layer</translation></message>
    <message><source>Hide Layer on the Canvas</source><translation>Hide Layer on the Canvas</translation></message>
    <message><source>Insert Clip</source><translation>Insert Clip</translation></message>
    <message><source>Merge Texts</source><translation>Merge Texts</translation></message>
    <message><source>Move Clip</source><translation>Move Clip</translation></message>
    <message><source>Move Clip to the Next Page</source><translation>Move Clip to the Next Page</translation></message>
    <message><source>Move Effects</source><translation>Move Effects</translation></message>
    <message><source>Move Layers</source><translation>Move Layers</translation></message>
    <message><source>Move Resource</source><translation>Move Resource</translation></message>
    <message><source>Move to Layer</source><translation>Move to Layer</translation></message>
    <message><source>New Layer</source><translation>New Layer</translation></message>
    <message><source>New State</source><translation>New State</translation></message>
    <message><source>New Story</source><translation>New Story</translation></message>
    <message><source>Page Background</source><translation>Page Background</translation></message>
    <message><source>Page Settings</source><translation>Page Settings</translation></message>
    <message><source>Rename Case</source><translation>Rename Case</translation></message>
    <message><source>Rename Effect</source><translation>Rename Effect</translation></message>
    <message><source>Rename Layer</source><translation>Rename Layer</translation></message>
    <message><source>Rename Page</source><translation>Rename Page</translation></message>
    <message><source>Rename Resource</source><translation>Rename Resource</translation></message>
    <message><source>Rename Story</source><translation>Rename Story</translation></message>
    <message><source>Replace Audio</source><translation>Replace Audio</translation></message>
    <message><source>Replace Clip</source><translation>Replace Clip</translation></message>
    <message><source>Replace Everywhere</source><translation>Replace Everywhere</translation></message>
    <message><source>Replace Picture</source><translation>Replace Picture</translation></message>
    <message><source>Replace Video</source><translation>Replace Video</translation></message>
    <message><source>Reset State</source><translation>Reset State</translation></message>
    <message><source>Show</source><translation>Show</translation></message>
    <message><source>Show Layer</source><translation>Show Layer</translation></message>
    <message><source>Show Layer on the Canvas</source><translation>Show Layer on the Canvas</translation></message>
    <message><source>Split Clip</source><translation>Split Clip</translation></message>
    <message><source>Split Clip to the Next Page</source><translation>Split Clip to the Next Page</translation></message>
    <message><source>Split Text</source><translation>Split Text</translation></message>
    <message><source>Timer Settings</source><translation>Timer Settings</translation></message>
    <message><source>Trim Clip</source><translation>Trim Clip</translation></message>
    <message><source>Cancel radio group</source><translation>Ungroup Choice</translation></message>
    <message><source>Unlock</source><translation>Unlock</translation></message>
    <message><source>Video Display</source><translation>Video Display Mode</translation></message>
    <message><source>Widget Service</source><translation>Widget Exercise Answer</translation></message>
    <message><source>Rename Text Style</source><translation>Rename Text Style</translation></message>
    <message><source>Edit Sample</source><translation>Edit Sample</translation></message>
    <message><source>Oral Settings</source><translation>Oral Settings</translation></message>
</context>
</TS>
