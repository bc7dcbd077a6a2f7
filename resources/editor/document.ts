<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>States</name>
    <message><source>normal</source><translation>Normal</translation></message>
    <message><source>hover</source><translation>Hover</translation></message>
    <message><source>pressed</source><translation>Pressed</translation></message>
    <message><source>disabled</source><translation>Disabled</translation></message>
    <message><source>drop</source><translation>Dropped</translation></message>
    <message><source>correct</source><translation>Correct</translation></message>
    <message><source>error</source><translation>Incorrect</translation></message>
    <message><source>dragOver</source><translation>Dragged Over</translation></message>
    <message><source>acceptDrop</source><translation>Ready to Accept</translation></message>
</context>
</TS>
