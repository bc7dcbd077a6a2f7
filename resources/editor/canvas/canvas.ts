<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TextStyleListWidget</name>
    <message><source>No text style</source><translation>No text style</translation></message>
    <message><source>Add To</source><translation>Add a Style</translation></message>
    <message><source>Text Style</source><translation>Text Style</translation></message>
    <message><source>Sample</source><translation>Sample text:</translation></message>
    <message><source>Edit Sample</source><translation>Edit Sample</translation></message>
</context>
<context>
    <name>TextStyleListView</name>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Edit Sample</source><translation>Edit Sample…</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
</context>
<context>
    <name>VideoOutputWidget</name>
    <message><source>Fullscreen</source><translation>Full screen</translation></message>
    <message><source>pip</source><translation>Picture in picture</translation></message>
</context>
<context>
    <name>PageContextMenu</name>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Edit exercise</source><translation>Edit Exercise…</translation></message>
    <message><source>Del exercise</source><translation>Dismiss Exercise</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Select all</source><translation>Select All</translation></message>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>Cut</source><translation>Cut</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Del</source><translation>Delete</translation></message>
    <message><source>Replace</source><translation>Replace</translation></message>
    <message><source>Keep Size</source><translation>Keep the Size</translation></message>
    <message><source>Origin Size</source><translation>Use the Picture's Size</translation></message>
    <message><source>Replace...</source><translation>Replace…</translation></message>
    <message><source>Save as</source><translation>Save As…</translation></message>
    <message><source>Clip</source><translation>Crop</translation></message>
    <message><source>Build radio group</source><translation>Group as One Choice</translation></message>
    <message><source>Cancel radio group</source><translation>Ungroup Choice</translation></message>
    <message><source>Build group</source><translation>Group</translation></message>
    <message><source>Cancel group</source><translation>Ungroup</translation></message>
    <message><source>move up</source><translation>Bring Forward</translation></message>
    <message><source>move down</source><translation>Send Backward</translation></message>
    <message><source>move to top</source><translation>Bring to Front</translation></message>
    <message><source>move to bottom</source><translation>Send to Back</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>Unlock</source><translation>Unlock</translation></message>
    <message><source>Hide</source><translation>Hide</translation></message>
    <message><source>paste options:</source><translation>Paste options:</translation></message>
    <message><source>Paste target format.</source><translation>Match the surrounding format</translation></message>
    <message><source>Paste source format.</source><translation>Keep the source format</translation></message>
    <message><source>Paste unformat.</source><translation>Paste as plain text</translation></message>
    <message><source>Add to Resource Library</source><translation>Add to Resource Library</translation></message>
    <message><source>Name:</source><translation>Name:</translation></message>
    <message><source>composite</source><translation>Composite</translation></message>
    <message><source>Add composite</source><translation>Add to Resource Library</translation></message>
    <message><source>Failed to add to resource library.</source><translation>The selection could not be added to the resource library.</translation></message>
    <message><source>The folder is no longer in the resource library.</source><translation>That folder is no longer in the resource library, so nothing was added.</translation></message>
</context>
<context>
    <name>PageGraphicsView</name>
    <message><source>dismiss</source><translation>Dismiss Exercise</translation></message>
    <message><source>Are you sure to dismiss this drag drop exercise?</source><translation>Dismiss this drag-and-drop exercise?</translation></message>
    <message><source>this page has a drag drop exercise already.</source><translation>This page already has a drag-and-drop exercise.</translation></message>
    <message><source>The number of layers allowed by the page is exceeded.</source><translation>A page holds at most 19 layers.</translation></message>
    <message><source>Replace file</source><translation>Replace File</translation></message>
    <message><source>Select Image Files</source><translation>Choose a Picture</translation></message>
    <message><source>Images (</source><translation>Pictures (</translation></message>
    <message><source>Too large gif have been selected, please select the gif within 3M.</source><translation>This GIF is too large. Choose one of at most 3 MB.</translation></message>
    <message><source>Too large pictures have been selected, please select the picture within 5M.</source><translation>This picture is too large. Choose one of at most 5 MB.</translation></message>
    <message><source>Failed to convert to png format, can't replace.</source><translation>The picture could not be converted to PNG, so it was not replaced.</translation></message>
    <message><source>Select Audio Files</source><translation>Choose a Sound</translation></message>
    <message><source>Audio (</source><translation>Sounds (</translation></message>
    <message><source>Too large audio have been selected, please select the audio within 50MB.</source><translation>This sound is too large. Choose one of at most 50 MB.</translation></message>
    <message><source>Select Video Files</source><translation>Choose a Video</translation></message>
    <message><source>Video (</source><translation>Videos (</translation></message>
    <message><source>Too large video have been selected, please select the video within 1GB.</source><translation>This video is too large. Choose one of at most 1 GB.</translation></message>
    <message><source>Failed to replace file.</source><translation>The file could not be replaced.</translation></message>
    <message><source>Save File</source><translation>Save As</translation></message>
    <message><source>Failed to save the file.</source><translation>The file could not be saved.</translation></message>
</context>
</TS>
