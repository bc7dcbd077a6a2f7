<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ExpressionListItem</name>
    <message><source>Syntax Error</source><translation>This expression cannot be read</translation></message>
    <message><source>element visibility</source><translation>Element shown</translation></message>
    <message><source>layer visibility</source><translation>Layer shown</translation></message>
    <message><source>select state</source><translation>Selected</translation></message>
    <message><source>panel state</source><translation>Panel shown</translation></message>
    <message><source>variable value</source><translation>Variable</translation></message>
    <message><source>element content</source><translation>Element text</translation></message>
    <message><source>element result</source><translation>Oral result</translation></message>
    <message><source>value</source><translation>Value</translation></message>
    <message><source>state</source><translation>Panel</translation></message>
    <message><source>string</source><translation>Text</translation></message>
    <message><source>number</source><translation>Number</translation></message>
    <message><source>expression</source><translation>Expression</translation></message>
    <message><source>delete</source><translation>Delete</translation></message>
    <message><source>no variable</source><translation>None: Window &gt; Variables</translation></message>
    <message><source>no variable tip</source><translation>This lesson has no variables yet. Window &gt; Variables… makes them.</translation></message>
    <message><source>==</source><translation>=</translation></message>
    <message><source>!=</source><translation>≠</translation></message>
    <message><source>&gt;</source><translation>&gt;</translation></message>
    <message><source>&gt;=</source><translation>≥</translation></message>
    <message><source>&lt;</source><translation>&lt;</translation></message>
    <message><source>&lt;=</source><translation>≤</translation></message>
</context>
<context>
    <name>ExpressionListView</name>
    <message><source>add expression</source><translation>Add a comparison</translation></message>
    <message><source>Delete expressions</source><translation>Delete the comparison</translation></message>
    <message><source>Are you sure to delete these expressions?</source><translation>Delete this comparison?</translation></message>
    <message><source>No comparison yet. The + button below adds one.</source><translation>No comparison yet. The + button below adds one.</translation></message>
</context>
<context>
    <name>ExpressionEditView</name>
    <message><source>judge object</source><translation>Condition on</translation></message>
    <message><source>contrast conditions</source><translation>Test</translation></message>
    <message><source>contrast object</source><translation>Compared with</translation></message>
</context>
<context>
    <name>ExpressionEditDialog</name>
    <message><source>edit expression</source><translation>Edit the condition</translation></message>
    <message><source>add expression</source><translation>Add a condition</translation></message>
    <message><source>satisfy</source><translation>If</translation></message>
    <message><source>all</source><translation>all</translation></message>
    <message><source>anyone</source><translation>any</translation></message>
    <message><source>the following condition</source><translation>of these comparisons hold</translation></message>
    <message><source>save</source><translation>Save</translation></message>
    <message><source>create</source><translation>Create</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
</TS>
