<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcb::Task</name>
    <message><source>Timeout</source><translation>The operation took too long.</translation></message>
</context>
<context>
    <name>ztcb::RequestTask</name>
    <message><source>Timeout</source><translation>The server did not answer in time.</translation></message>
    <message><source>User canceled.</source><translation>Cancelled.</translation></message>
</context>
<context>
    <name>ztcb::DownloadResourcesTask</name>
    <message><source>Timeout</source><translation>The server did not answer in time.</translation></message>
</context>
<context>
    <name>ztcb::WidgetErrorWidget</name>
    <message><source>skip</source><translation>Skip</translation></message>
    <message><source>retry</source><translation>Try Again</translation></message>
</context>
</TS>
