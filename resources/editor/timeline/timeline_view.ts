<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TimelineToolBar</name>
    <message><source>Add Space</source><translation>Add Silence</translation></message>
    <message><source>Add Timer</source><translation>Add Timer at the Cursor</translation></message>
    <message><source>Set Effect Time</source><translation>Start Selected Effects at the Cursor (Ctrl+2)</translation></message>
    <message><source>New Effect</source><translation>Fade In Selected Elements at the Cursor (Ctrl+3)</translation></message>
    <message><source>Split Media</source><translation>Split Clip at the Cursor</translation></message>
    <message><source>Split Media To Next Page</source><translation>Move the Rest of the Narration to the Next Page (Ctrl+4)</translation></message>
    <message><source>Play</source><translation>Play or Stop</translation></message>
</context>
<context>
    <name>SpeedEdit</name>
    <message><source>DSpeed</source><translation>Speed</translation></message>
    <message><source>%1</source><comment>a playback speed</comment><translation>%1×</translation></message>
</context>
<context>
    <name>TimelineEditView</name>
    <message><source>Empty</source><translation>Silence</translation></message>
    <message><source>Media have been added at the beginning.</source><translation>The rest of the narration now starts the next page.</translation></message>
    <message><source>Exist knowledge point.</source><translation>This moment already has a knowledge point.</translation></message>
    <message><source>Add Knowledge Point</source><translation>Add Knowledge Point</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>KnowledgePoint</source><translation>Knowledge point</translation></message>
    <message><source>Confirm</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>This page has no length yet: drop narration here, or use Add Silence.</source><translation>This page has no length yet: drop a sound here, or use Add Silence.</translation></message>
</context>
<context>
    <name>MediaEditView</name>
    <message><source>Audio and Video</source><translation>Audio and Video</translation></message>
    <message><source>Video</source><translation>Videos</translation></message>
    <message><source>Audio</source><translation>Sounds</translation></message>
    <message><source>Timer</source><translation>Timer</translation></message>
    <message><source>Effect Point</source><translation>Effects start here</translation></message>
    <message><source>Delete media</source><translation>Delete Clips</translation></message>
    <message><source>Are you sure to delete this media?</source><translation>Delete the selected clips?</translation></message>
    <message><source>Open file location</source><translation>Show File in Folder</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Save As...</source><translation>Save Clip As...</translation></message>
    <message><source>Replace...</source><translation>Replace...</translation></message>
    <message><source>Replace fully...</source><translation>Replace Everywhere...</translation></message>
    <message><source>Replace resource</source><translation>Replace Clip</translation></message>
    <message><source>Replace resource fully</source><translation>Replace Everywhere</translation></message>
    <message><source>%1 is too big(&gt;1GB), can&apos;t import.</source><translation>%1 is larger than 1 GB and can&apos;t be imported.</translation></message>
    <message><source>Failed to replace resource.</source><translation>The clip could not be replaced.</translation></message>
    <message><source>Failed to replace resource fully.</source><translation>The file could not be replaced everywhere.</translation></message>
    <message><source>Can&apos;t open the media file.</source><translation>The media file can&apos;t be opened.</translation></message>
    <message><source>SaveAs resource</source><translation>Save Clip As</translation></message>
    <message><source>Failed to save as resource.</source><translation>The clip could not be saved.</translation></message>
    <message><source>The media duration is not matched.</source><translation>The new file&apos;s length differs from the old one&apos;s.</translation></message>
</context>
<context>
    <name>TimerSettingWidget</name>
    <message><source>timer start point</source><translation>Starts at</translation></message>
    <message><source>Count down</source><translation>Count down</translation></message>
    <message><source>seconds, auto playing</source><translation>seconds, then play on</translation></message>
    <message><source>Not auto playing</source><translation>Wait for the learner</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
</context>
</TS>
