<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ElementTableItem</name>
    <message><source>Cut</source><translation>Cut</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Clear</source><translation>Clear Contents</translation></message>
    <message><source>Equal rows</source><translation>Distribute Rows Evenly</translation></message>
    <message><source>Equal columns</source><translation>Distribute Columns Evenly</translation></message>
    <message><source>Fit rows to content</source><translation>Fit Rows to Content</translation></message>
    <message><source>Fit columns to content</source><translation>Fit Columns to Content</translation></message>
    <message><source>MoveUp</source><translation>Bring Forward</translation></message>
    <message><source>MoveDown</source><translation>Send Backward</translation></message>
    <message><source>MoveTop</source><translation>Bring to Front</translation></message>
    <message><source>MoveBottom</source><translation>Send to Back</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>UnLock</source><translation>Unlock</translation></message>
    <message><source>Insert row at the front</source><translation>Insert Row Above</translation></message>
    <message><source>Insert row at the back</source><translation>Insert Row Below</translation></message>
    <message><source>Insert column at the front</source><translation>Insert Column Left</translation></message>
    <message><source>Insert column at the back</source><translation>Insert Column Right</translation></message>
    <message><source>Delete rows</source><translation>Delete Rows</translation></message>
    <message><source>Delete columns</source><translation>Delete Columns</translation></message>
    <message><source>Cancel combined cells</source><translation>Split Cells</translation></message>
    <message><source>Combine cells</source><translation>Merge Cells</translation></message>
</context>
</TS>
