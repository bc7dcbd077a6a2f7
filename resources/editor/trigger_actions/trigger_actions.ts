<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EffectActionWidget</name>
    <message><source>select element</source><translation>Element</translation></message>
    <message><source>select effect</source><translation>Effect</translation></message>
    <message><source>missing element</source><translation>Deleted element</translation></message>
    <message><source>missing effect</source><translation>Deleted effect</translation></message>
    <message><source>No element here has an effect that a trigger can play. On the Effects tab, add one to the Timeline list and leave it without a time, or clear the time of one there.</source><translation>No element here has an effect that a trigger can play. On the Effects tab, add one to the Timeline list and leave it without a time, or clear the time of one there.</translation></message>
</context>
<context>
    <name>MediaActionWidget</name>
    <message><source>Select Media</source><translation>Audio or video</translation></message>
    <message><source>missing media</source><translation>Deleted audio or video</translation></message>
</context>
<context>
    <name>SoundEffectActionWidget</name>
    <message><source>Audio</source><translation>Sounds</translation></message>
    <message><source>select sound effect</source><translation>Sound</translation></message>
    <message><source>none</source><translation>None</translation></message>
    <message><source>custom</source><translation>Your own file</translation></message>
    <message><source>Upload File</source><translation>Upload file</translation></message>
    <message><source>Update File</source><translation>Replace file</translation></message>
    <message><source>Upload mp3 files smaller than 2M.</source><translation>Upload an MP3 file smaller than 2 MB.</translation></message>
    <message><source>Updete failed. Please upload mp3 files smaller than 2M.</source><translation>The file was not replaced: upload an MP3 file smaller than 2 MB.</translation></message>
    <message><source>Upload failed. Please upload mp3 files smaller than 2M.</source><translation>The file was not uploaded: upload an MP3 file smaller than 2 MB.</translation></message>
    <message><source>Select Audio Files</source><translation>Choose a sound file</translation></message>
</context>
<context>
    <name>PageActionWidget</name>
    <message><source>Target Page</source><translation>Page</translation></message>
    <message><source>missing page</source><translation>Deleted page</translation></message>
    <message><source>No page chosen</source><translation>No page chosen</translation></message>
</context>
<context>
    <name>GotoPageActionWidget</name>
    <message><source>Cur Page</source><translation>This page</translation></message>
    <message><source>Prev Page</source><translation>Previous page</translation></message>
    <message><source>Next Page</source><translation>Next page</translation></message>
    <message><source>This is the first page of its story.</source><translation>This is the first page of its story.</translation></message>
    <message><source>This is the last page of its story.</source><translation>This is the last page of its story.</translation></message>
</context>
<context>
    <name>RestudyPagesActionWidget</name>
    <message><source>Current Page</source><translation>This page</translation></message>
</context>
<context>
    <name>GotoStoryActionWidget</name>
    <message><source>Target Story</source><translation>Story</translation></message>
    <message><source>missing story</source><translation>Deleted story</translation></message>
</context>
<context>
    <name>OpenUrlActionWidget</name>
    <message><source>Config Url</source><translation>Web address</translation></message>
    <message><source>Please Input Url</source><translation>Type the address</translation></message>
</context>
<context>
    <name>SetLayerVisibleActionWidget</name>
    <message><source>layer</source><translation>Layer</translation></message>
    <message><source>hide other layers</source><translation>Hide the other layers</translation></message>
    <message><source>missing layer</source><translation>Deleted layer</translation></message>
</context>
<context>
    <name>DynamicPanelActionWidget</name>
    <message><source>dynamic panel</source><translation>Dynamic panel</translation></message>
    <message><source>missing dynamic panel</source><translation>Deleted dynamic panel</translation></message>
</context>
<context>
    <name>ChangeElementStateActionWidget</name>
    <message><source>select element</source><translation>Element and state</translation></message>
</context>
<context>
    <name>AssignmentActionWidget</name>
    <message><source>Type</source><translation>Set</translation></message>
    <message><source>Value</source><translation>To</translation></message>
    <message><source>Variable</source><translation>Variable</translation></message>
    <message><source>Text</source><translation>Text of a text box</translation></message>
    <message><source>Boolean</source><translation>True or false</translation></message>
    <message><source>Number</source><translation>Number</translation></message>
    <message><source>Expression</source><translation>Expression</translation></message>
    <message><source>Element</source><translation>Content of an element</translation></message>
    <message><source>Element result</source><translation>Result of an oral item</translation></message>
    <message><source>String</source><translation>Text</translation></message>
    <message><source>true</source><translation>True</translation></message>
    <message><source>false</source><translation>False</translation></message>
</context>
</TS>
