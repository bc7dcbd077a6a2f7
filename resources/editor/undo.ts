<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UndoSteps</name>
    <message><source>Move</source><translation>Move</translation></message>
    <message><source>Resize</source><translation>Resize</translation></message>
    <message><source>Rotate</source><translation>Rotate</translation></message>
    <message><source>Opacity</source><translation>Opacity Change</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Flip</source><translation>Flip</translation></message>
    <message><source>Crop</source><translation>Crop</translation></message>
    <message><source>Text Format</source><translation>Text Format</translation></message>
    <message><source>Format</source><translation>Format Change</translation></message>
    <message><source>Insert</source><translation>Insert</translation></message>
    <message><source>Insert Table</source><translation>Insert Table</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Typing</source><translation>Typing</translation></message>
    <message><source>Cell Text</source><translation>Typing in a Cell</translation></message>
    <message><source>Clear Cells</source><translation>Clear Cells</translation></message>
    <message><source>Cut Cells</source><translation>Cut Cells</translation></message>
    <message><source>Paste Cells</source><translation>Paste Cells</translation></message>
    <message><source>Resize Columns</source><translation>Resize Columns</translation></message>
    <message><source>Resize Rows</source><translation>Resize Rows</translation></message>
    <message><source>Insert Columns</source><translation>Insert Columns</translation></message>
    <message><source>Insert Rows</source><translation>Insert Rows</translation></message>
    <message><source>Delete Columns</source><translation>Delete Columns</translation></message>
    <message><source>Delete Rows</source><translation>Delete Rows</translation></message>
    <message><source>Merge Cells</source><translation>Merge Cells</translation></message>
    <message><source>Split Cells</source><translation>Split Cells</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>Ungroup</source><translation>Ungroup</translation></message>
    <message><source>Arrange</source><translation>Arrange</translation></message>
    <message><source>New Page</source><translation>New Page</translation></message>
    <message><source>Delete Pages</source><translation>Delete Pages</translation></message>
    <message><source>Move Pages</source><translation>Move Pages</translation></message>
    <message><source>Paste Pages</source><translation>Paste Pages</translation></message>
</context>
</TS>
