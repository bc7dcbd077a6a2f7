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
</TS>
