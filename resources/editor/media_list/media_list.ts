<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MediaResourceListView</name>
    <message><source>Audio and Video</source><translation>Audio and Video</translation></message>
    <message><source>Import Media</source><translation>Import Audio or Video</translation></message>
    <message><source>Import Audio/Video</source><translation>Import Audio or Video</translation></message>
    <message><source>The file(%1) size is too big(&gt;1GB), can't import.</source><translation>%1 is larger than 1 GB and can't be imported.</translation></message>
    <message><source>Can't open the file(%1), can't import.</source><translation>%1 can't be opened, so it can't be imported.</translation></message>
    <message><source>The video frame rate(%1) is too high, can't import. The frame rate must be less than 30.</source><translation>The video's frame rate (%1 frames per second) is too high to import. It must be 30 or less.</translation></message>
    <message><source>The video bit rate(%1kbps) is too high, can't import. The bit rate must be less than 1572kbps.</source><translation>The video's bit rate (%1 kbit/s) is too high to import. It must be under 1572 kbit/s.</translation></message>
    <message><source>Failed to import files.</source><translation>The files could not be imported.</translation></message>
    <message><source>Import Resource</source><translation>Importing Media</translation></message>
    <message><source>SaveAs Resource</source><translation>Save Media As</translation></message>
    <message><source>Failed to save as resource.</source><translation>The media could not be saved.</translation></message>
    <message><source>Delete media</source><translation>Delete Media</translation></message>
    <message><source>Are you sure to delete this media?</source><translation>Delete this media from the library?</translation></message>
    <message><source>Open file location</source><translation>Show in Folder</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Save As...</source><translation>Save As…</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Name can't be same.</source><translation>Another media already has this name.</translation></message>
</context>
<context>
    <name>MediaResourceListViewItem</name>
    <message><source>Play</source><translation>Play</translation></message>
    <message><source>Pause</source><translation>Pause</translation></message>
</context>
<context>
    <name>QObject</name>
    <message><source>Video (*.%1)</source><comment>MediaResource</comment><translation>Video (*.%1)</translation></message>
    <message><source>Audio (*.%1)</source><comment>MediaResource</comment><translation>Audio (*.%1)</translation></message>
    <message><source>SaveAs resource</source><comment>MediaResource</comment><translation>Save Media As</translation></message>
    <message><source>Failed to save as resource.</source><comment>MediaResource</comment><translation>The media could not be saved.</translation></message>
</context>
</TS>
