<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TriggerEditDialog</name>
    <message><source>create trigger</source><translation>New Trigger</translation></message>
    <message><source>edit trigger</source><translation>Edit Trigger</translation></message>
    <message><source>create</source><translation>Create</translation></message>
    <message><source>save</source><translation>Save</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>TriggerEditView</name>
    <message><source>Cases</source><translation>Cases</translation></message>
    <message><source>Actions</source><translation>Actions</translation></message>
    <message><source>Feedback Cases</source><translation>Feedback cases</translation></message>
    <message><source>Feedback Actions</source><translation>Feedback actions</translation></message>
    <message><source>add condition</source><translation>Add a condition to this case</translation></message>
    <message><source>edit condition</source><translation>Edit the condition of this case</translation></message>
    <message><source>condition broken</source><translation>A comparison of this case's condition is incomplete or names something that is gone</translation></message>
</context>
<context>
    <name>TriggerConditionWidget</name>
    <message><source>source</source><translation>When</translation></message>
    <message><source>condition</source><translation>Event</translation></message>
    <message><source>restore state</source><translation>Restore afterwards</translation></message>
    <message><source>Element</source><translation>Element</translation></message>
    <message><source>Variable</source><translation>Variable</translation></message>
    <message><source>Page</source><translation>Page</translation></message>
    <message><source>layer</source><translation>Layer</translation></message>
    <message><source>QuestionType</source><translation>Exercise</translation></message>
    <message><source>Current Page</source><translation>This page</translation></message>
    <message><source>Exercise</source><translation>Whole exercise</translation></message>
    <message><source>Question</source><translation>Question</translation></message>
    <message><source>Changed</source><translation>Changes</translation></message>
    <message><source>Complete</source><translation>Answered</translation></message>
    <message><source>Submit</source><translation>Submitted</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Redo</source><translation>Tried again</translation></message>
</context>
<context>
    <name>TriggerCaseListView</name>
    <message><source>append</source><translation>Add case</translation></message>
    <message><source>remove</source><translation>Remove case</translation></message>
    <message><source>up</source><translation>Move up</translation></message>
    <message><source>down</source><translation>Move down</translation></message>
    <message><source>top</source><translation>Move to top</translation></message>
    <message><source>bottom</source><translation>Move to bottom</translation></message>
    <message><source>Case</source><translation>Case</translation></message>
</context>
<context>
    <name>TriggerActionListWidget</name>
    <message><source>append</source><translation>Add action</translation></message>
    <message><source>remove</source><translation>Remove selected actions</translation></message>
</context>
<context>
    <name>TriggerActionEditView</name>
    <message><source>Action</source><translation>Action</translation></message>
    <message><source>delay</source><translation>Delay</translation></message>
    <message><source>s</source><translation>s</translation></message>
</context>
</TS>
