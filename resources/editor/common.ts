<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcm::MediaMaker</name>
    <message><source>Failed to make the video file</source><translation>The video file could not be made.</translation></message>
</context>
<context>
    <name>ztcm::MediaCombiner</name>
    <message><source>Can&apos;t open file.</source><translation>The media file could not be written.</translation></message>
</context>
<context>
    <name>ztcm::MediaConverter</name>
    <message><source>Can&apos;t open file.</source><translation>The media file could not be converted.</translation></message>
</context>
</TS>
