<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PropertyOralWidget</name>
    <message><source>Reference</source><translation>Text to read</translation></message>
    <message><source>Ref Text</source><translation>A text on the page</translation></message>
    <message><source>Choose a text</source><translation>Choose a text</translation></message>
    <message><source>No text on this layer</source><translation>No text on this layer</translation></message>
    <message><source>Text</source><translation>Typed text</translation></message>
    <message><source>Criteria</source><translation>Strictness</translation></message>
    <message><source>Easy</source><translation>Lenient</translation></message>
    <message><source>Hard</source><translation>Strict</translation></message>
    <message><source>score result</source><translation>Result shows</translation></message>
    <message><source>show text only</source><translation>The text</translation></message>
    <message><source>show text and pronunciation</source><translation>The text and its pronunciation</translation></message>
    <message><source>show none</source><translation>Nothing</translation></message>
    <message><source>pronunciation</source><translation>Pronunciation</translation></message>
    <message><source>System</source><translation>System voice</translation></message>
    <message><source>Custom</source><translation>My recording</translation></message>
    <message><source>Update File</source><translation>Replace File</translation></message>
    <message><source>Upload File</source><translation>Upload File</translation></message>
    <message><source>Please upload audio format no more than 5M</source><translation>Upload an audio file smaller than 5 MB.</translation></message>
    <message><source>update failed, Supports uploading audio files less than 5M only</source><translation>Could not replace the file: only audio files smaller than 5 MB can be uploaded.</translation></message>
    <message><source>upload failed, Supports uploading audio files less than 5M only</source><translation>Could not upload the file: only audio files smaller than 5 MB can be uploaded.</translation></message>
    <message><source>upload failed</source><translation>The file could not be uploaded.</translation></message>
    <message><source>Select Audio Files</source><translation>Choose an Audio File</translation></message>
    <message><source>Audio (%1)</source><translation>Audio (%1)</translation></message>
    <message><source>The scoring result pop-up window will appear automatically after the recording is completed.</source><translation>Show the score when recording ends</translation></message>
</context>
<context>
    <name>KnowledgePointListWidget</name>
    <message><source>KnowledgePointList</source><translation>Knowledge Points</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Page</source><translation>Page</translation></message>
    <message><source>Time</source><translation>Time</translation></message>
    <message><source>No knowledge point yet: put the timeline&apos;s cursor where a topic begins and press Ctrl+0.</source><translation>No knowledge point yet: put the timeline&apos;s cursor where a topic begins and press Ctrl+0.</translation></message>
</context>
<context>
    <name>KnowledgePointListView</name>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Del</source><translation>Delete</translation></message>
</context>
<context>
    <name>DragDropSettingView</name>
    <message><source>after drop object</source><translation>Dropped objects</translation></message>
    <message><source>vertical layout</source><translation>Stack vertically</translation></message>
    <message><source>drop overflow reject</source><translation>Send back drops beyond the answer</translation></message>
    <message><source>drop error reject</source><translation>Send back wrong drops</translation></message>
</context>
<context>
    <name>DragDropEditDialog</name>
    <message><source>edit drag drop exercise</source><translation>Edit Drag-and-Drop Exercise</translation></message>
    <message><source>add drag drop exercise</source><translation>New Drag-and-Drop Exercise</translation></message>
    <message><source>save</source><translation>Save</translation></message>
    <message><source>create</source><translation>Create</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>MatchInfoEditView</name>
    <message><source>match unit and feedback</source><translation>Targets, answers and feedback</translation></message>
    <message><source>drop target</source><translation>Drop target</translation></message>
    <message><source>drag object</source><translation>Drag objects</translation></message>
    <message><source>feedback object</source><translation>Feedback</translation></message>
    <message><source>add match info</source><translation>Add a target</translation></message>
    <message><source>del match info</source><translation>Delete the selected target</translation></message>
    <message><source>order drag object</source><translation>Order counts</translation></message>
    <message><source>feedback uniform</source><translation>One feedback for all</translation></message>
    <message><source>Delete match info</source><translation>Delete Target</translation></message>
    <message><source>Are you sure to delete this match info?</source><translation>Delete this target with its answers and feedback?</translation></message>
</context>
<context>
    <name>MatchInfoEditItem</name>
    <message><source>none</source><translation>None</translation></message>
    <message><source>Add answers</source><translation>Add another answer</translation></message>
    <message><source>set feedback</source><translation>Set what learners get when they answer this target</translation></message>
    <message><source>edit feedback</source><translation>Edit what learners get when they answer this target</translation></message>
</context>
<context>
    <name>AnswerListItem</name>
    <message><source>Add drag object</source><translation>Choose drag objects</translation></message>
    <message><source>none</source><translation>None</translation></message>
</context>
<context>
    <name>DragObjectListItem</name>
    <message><source>Del Drag Object</source><translation>Remove Drag Object</translation></message>
    <message><source>Del Answer</source><translation>Delete Answer</translation></message>
</context>
<context>
    <name>DragObjectEditWidget</name>
    <message><source>none</source><translation>None</translation></message>
</context>
<context>
    <name>SubmitFeedbackEditView</name>
    <message><source>operate button and reflect</source><translation>Buttons and their feedback</translation></message>
    <message><source>operation</source><translation>Action</translation></message>
    <message><source>operate button</source><translation>Button</translation></message>
    <message><source>feedback</source><translation>Feedback</translation></message>
    <message><source>submit exercise</source><translation>Submit</translation></message>
    <message><source>reset exercise</source><translation>Reset</translation></message>
    <message><source>redo exercise</source><translation>Try again</translation></message>
    <message><source>set feedback</source><translation>Set what happens when learners press this button</translation></message>
    <message><source>edit feedback</source><translation>Edit what happens when learners press this button</translation></message>
    <message><source>none</source><translation>None</translation></message>
</context>
</TS>
