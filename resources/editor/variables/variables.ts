<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>VariableListItem</name>
    <message><source>text</source><translation>Text</translation></message>
    <message><source>number</source><translation>Number</translation></message>
    <message><source>bool</source><translation>Yes/no</translation></message>
</context>
<context>
    <name>VariableListView</name>
    <message><source>add var</source><translation>Add a variable</translation></message>
    <message><source>del var</source><translation>Delete the variable</translation></message>
    <message><source>No variable yet. The + button below adds one.</source><translation>No variable yet. The + button below adds one.</translation></message>
</context>
<context>
    <name>VariableManageView</name>
    <message><source>name</source><translation>Name</translation></message>
    <message><source>type</source><translation>Type</translation></message>
    <message><source>variable</source><translation>Initial value</translation></message>
    <message><source>persistent</source><translation>Kept</translation></message>
    <message><source>Delete variable</source><translation>Delete the variable</translation></message>
    <message><source>Are you sure to delete this variable?</source><translation>Delete this variable? Expressions and actions that use it keep its old name.</translation></message>
</context>
<context>
    <name>VariableManageDialog</name>
    <message><source>manage variable</source><translation>Variables</translation></message>
    <message><source>Variable names must start with letters, and can be composed of letters, Numbers, and the underscore.Letters have a maximum length of 25 letters.</source><translation>A name starts with a letter and holds letters, digits and underscores, 25 at most.</translation></message>
    <message><source>save</source><translation>Save</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
</TS>
