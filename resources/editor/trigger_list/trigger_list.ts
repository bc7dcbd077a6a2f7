<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TriggerListWidget</name>
    <message><source>add trigger</source><translation>Add Trigger</translation></message>
    <message><source>No trigger yet. Add Trigger makes this page react as it plays; select an element first to make it react to a click.</source><translation>No trigger yet. Add Trigger makes this page react as it plays; select an element first to make it react to a click.</translation></message>
    <message><source>No trigger yet. Add Trigger makes the selected element react to a click or a hover.</source><translation>No trigger yet. Add Trigger makes the selected element react to a click or a hover.</translation></message>
</context>
<context>
    <name>TriggerListView</name>
    <message><source>Add trigger</source><translation>Add Trigger</translation></message>
    <message><source>Delete All triggers</source><translation>Delete all triggers</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Delete triggers</source><translation>Delete triggers</translation></message>
    <message><source>Are you sure to delete all triggers?</source><translation>Delete all triggers of this object?</translation></message>
</context>
<context>
    <name>TriggerListViewItem</name>
    <message><source>Case</source><translation>Case</translation></message>
    <message><source>Edit trigger</source><translation>Edit trigger…</translation></message>
    <message><source>Delete trigger</source><translation>Delete trigger</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Are you sure to delete the trigger?</source><translation>Delete this trigger?</translation></message>
</context>
<context>
    <name>TriggerCaseWidget</name>
    <message><source>This case's condition names something that is gone: edit the trigger to set it again.</source><translation>This case's condition names something that is gone: edit the trigger to set it again.</translation></message>
    <message><source>This case has no action yet.</source><translation>This case has no action yet. Add one in the trigger's dialog.</translation></message>
    <message><source>Edit trigger</source><translation>Edit trigger…</translation></message>
    <message><source>Delete case</source><translation>Delete case</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
</context>
<context>
    <name>TriggerActionWidget</name>
    <message><source>This action is incomplete or names something that is gone: edit the trigger to set it again.</source><translation>This action is incomplete or names something that is gone: edit the trigger to set it again.</translation></message>
    <message><source>Edit trigger</source><translation>Edit trigger…</translation></message>
    <message><source>Delete action</source><translation>Delete action</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
</context>
</TS>
