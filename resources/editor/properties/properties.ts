<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PageSettingsWidget</name>
    <message><source>Format</source><translation>Format</translation></message>
    <message><source>Effect</source><translation>Effects</translation></message>
    <message><source>Trigger</source><translation>Triggers</translation></message>
</context>
<context>
    <name>PropertyZOrderWidget</name>
    <message><source>Frame</source><translation>Stacking</translation></message>
    <message><source>Up</source><translation>Bring Forward</translation></message>
    <message><source>Down</source><translation>Send Backward</translation></message>
    <message><source>Top</source><translation>Bring to Front</translation></message>
    <message><source>Bottom</source><translation>Send to Back</translation></message>
</context>
</TS>
