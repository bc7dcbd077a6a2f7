<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>StateToolBar</name>
    <message><source>start editing</source><translation>Edit states</translation></message>
    <message><source>complete editing</source><translation>Done</translation></message>
    <message><source>add state</source><translation>Add a state</translation></message>
    <message><source>copy state</source><translation>Copy this state</translation></message>
    <message><source>delete state</source><translation>Delete this state</translation></message>
    <message><source>reset state</source><translation>Reset to the default look</translation></message>
    <message><source>ashing other elements</source><translation>Dim the other elements</translation></message>
    <message><source>init state</source><translation>Shown first</translation></message>
    <message><source>no states</source><translation>No states</translation></message>
    <message><source>new states</source><translation>New State</translation></message>
</context>
<context>
    <name>StateEditView</name>
    <message><source>Velbor</source><translation>Velbor</translation></message>
    <message><source>Edit text states will clear the text effect, are you sure?</source><translation>Giving this text states removes its text effects. Go on?</translation></message>
    <message><source>no states yet</source><translation>No states yet: Edit states gives it looks of its own.</translation></message>
    <message><source>select one element</source><translation>Select a picture, text, shape or line for its states.</translation></message>
    <message><source>no states in a group</source><translation>An element in a group has no states of its own.</translation></message>
    <message><source>no states for this kind</source><translation>Only pictures, texts, shapes and lines have states.</translation></message>
</context>
<context>
    <name>AddStateDialog</name>
    <message><source>state name</source><translation>State</translation></message>
    <message><source>choose a state</source><translation>Choose a state</translation></message>
    <message><source>inline</source><translation>Pointer</translation></message>
    <message><source>drag&amp;drop</source><translation>Drag and drop</translation></message>
    <message><source>(only for pc)</source><translation> (computers only)</translation></message>
</context>
</TS>
