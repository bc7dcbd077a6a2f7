<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ElementTextContentItem</name>
    <message><source>Cut</source><translation>Cut</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
</context>
</TS>
