<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PropertyOralWidget</name>
    <message><source>Reference</source><translation>Text to read</translation></message>
    <message><source>Ref Text</source><translation>A text on the page</translation></message>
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
    <message><source>The scoring result pop-up window will appear automatically after the recording is completed.</source><translation>Show the score as soon as the recording ends</translation></message>
</context>
<context>
    <name>KnowledgePointListWidget</name>
    <message><source>KnowledgePointList</source><translation>Knowledge Points</translation></message>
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
</TS>
