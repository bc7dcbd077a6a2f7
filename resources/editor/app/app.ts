<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>Open Courseware</source><translation>Open a Lesson</translation></message>
    <message><source>Publish Courseware</source><translation>Publish a Lesson</translation></message>
</context>
<context>
    <name>MainMenuBar</name>
    <message><source>File(&amp;F)</source><translation>&amp;File</translation></message>
    <message><source>Exit</source><translation>Quit</translation></message>
    <message><source>Help(&amp;H)</source><translation>&amp;Help</translation></message>
    <message><source>Update</source><translation>Check for Updates</translation></message>
</context>
<context>
    <name>StartPageView</name>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>Description</source><translation>Build narrated lessons with animations, triggers and exercises, and publish them for your learners to play online and offline.</translation></message>
    <message><source>Actions</source><translation>Start</translation></message>
    <message><source>New</source><translation>New Lesson</translation></message>
    <message><source>Make</source><translation>Video Lessons</translation></message>
    <message><source>Open</source><translation>Open Lesson</translation></message>
    <message><source>Recent</source><translation>Recent</translation></message>
    <message><source>No recent coursewares</source><translation>The lessons you open are listed here.</translation></message>
</context>
<context>
    <name>SettingsDialog</name>
    <message><source>Data Chache</source><translation>Data Cache</translation></message>
    <message><source>cache location</source><translation>Cache folder</translation></message>
    <message><source>After the cache location is modified, the data from the original cache location is not processed, and the new cache location will take effect the next time the editor is started.</source><translation>Files in the current cache folder are left where they are. A new cache folder is used from the next start of the editor.</translation></message>
    <message><source>confirm</source><translation>OK</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
    <message><source>clean cache</source><translation>Free up</translation></message>
    <message><source>%1 %2M</source><translation>%1 %2 MB</translation></message>
    <message><source>%1 %2G</source><translation>%1 %2 GB</translation></message>
    <message><source>select data cache location</source><translation>Choose the Cache Folder</translation></message>
    <message><source>Clean</source><translation>Clean Up the Cache</translation></message>
    <message><source>Are you sure to clean the cache data?</source><translation>Delete the cached files that this lesson does not use?</translation></message>
    <message><source>Cleaning...</source><translation>Cleaning up...</translation></message>
    <message><source>Clean the cache data complete.</source><translation>The cache has been cleaned up.</translation></message>
    <message><source>Prompt</source><translation>Cleaning Up</translation></message>
    <message><source>Cleaning, are you sure to quit?</source><translation>The cache is being cleaned up. Stop and close?</translation></message>
</context>
</TS>
